/*
 * Shows the level number even in a bonus scene and starts play on a tap.
 */
#include "core/MainMenuViewSimple.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"

void MainMenuViewSimple::HandleOnLevelReady() {
  GameManager* game = m_GameManager.Get();
  if (engine::Label* level = m_Level.Get(); game && level) {
    level->text = m_LevelPrefix + std::to_string(game->CurrentLevel() + 1);
  }
}

void MainMenuViewSimple::OnPlayLevel() {
  GameManager* game = m_GameManager.Get();
  if (!game || !game->IsLevelSetup()) return;
  // Hidden before the state change, because that change runs its subscribers synchronously.
  Hide(true);
  if (GlobalStateManager* state = m_GSMManager.Get()) state->ChangeGameState(GameState::GAME);
}
