/*
 * Polls the game state each frame and acts once, on the first frame that finds the level ended.
 */
#include "debug/DebugPanelsAtLevelEnd.h"

#include "core/GlobalStateManager.h"

void DebugPanelsAtLevelEnd::OnFrame() {
  if (m_PutAway) return;
  const GlobalStateManager* states = GlobalStateManager::Instance();
  if (!states) return;
  const GameState state = states->CurrentGameState();
  if (state != GameState::SUCCESS && state != GameState::FAILURE) return;
  m_PutAway = true;
  if (engine::SceneObject* o = openers.Get()) o->SetActive(false);
  // TogglePanel flips the state, so calling it on a closed panel would open it.
  if (LevelVariablesDebugPanel* panel = variables.Get(); panel && panel->IsOpened()) {
    panel->TogglePanel();
  }
  if (engine::SceneObject* o = gameStatePanel.Get()) o->SetActive(false);
}
