/*
 * Schedules End from the first frame; End switches the game to SUCCESS, or does nothing without a
 * GlobalStateManager.
 */
#include "levels/DemoPipeLineTest.h"

#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"

void DemoPipeLineTest::OnFirstFrame() {
  engine::Schedule(*this, "End", 6.0, [this] { End(); });
}

void DemoPipeLineTest::End() {
  if (GlobalStateManager* state = GlobalStateManager::Instance()) {
    state->ChangeGameState(GameState::SUCCESS);
  }
}
