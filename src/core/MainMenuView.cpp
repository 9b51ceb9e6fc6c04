/*
 * Writes the level label when the level is ready and turns a tap into the GAME state.
 */
#include "core/MainMenuView.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/ShopState.h"

void MainMenuView::HandleOnLevelReady() {
  GameManager* game = m_GameManager.Get();
  engine::Label* level = m_Level.Get();
  if (!game || !level) return;
  // The saved number is zero-based: 0 shows as "LEVEL : 1".
  level->text = game->IsBonusLevel() ? "BONUS LEVEL"
                                     : m_LevelPrefix + std::to_string(game->CurrentLevel() + 1);
}

void MainMenuView::OnPlayLevel() {
  GameManager* game = m_GameManager.Get();
  // Early taps are dropped, not queued.
  if (!game || !game->IsLevelSetup() || IsShopOpen()) return;
  if (GlobalStateManager* state = m_GSMManager.Get()) state->ChangeGameState(GameState::GAME);
}
