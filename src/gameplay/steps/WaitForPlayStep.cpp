/*
 * Checks the game state and the touches in each frame while the step runs, and calls the base
 * EndStep in the first frame that passes.
 */
#include "gameplay/steps/WaitForPlayStep.h"

#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"

void WaitForPlayStep::OnFrame() {
  if (!_active) return;
  const GlobalStateManager* state = GlobalStateManager::Instance();
  if (!state || state->CurrentGameState() != GameState::GAME) return;
  if (!engine::Input().Touches().empty()) return;
  EndStep();
}
