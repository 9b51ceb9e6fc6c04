#include "core/MainMenuViewSimple.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/MainMenuTitle.h"

void MainMenuViewSimple::Init() {
  View::Init();
  m_GSMManager = GlobalStateManager::Instance();
  ShowTitle(static_cast<int>(m_TitleDisplay), m_Title.Get(), m_TitleImage.Get());
  m_GameManager = GameManager::Instance();
  if (GameManager* game = m_GameManager.Get()) {
    m_ReadySubscription = game->OnLevelReady.Subscribe([this] { HandleOnLevelReady(); });
  }
}

void MainMenuViewSimple::OnDestroyed() {
  if (GameManager* game = m_GameManager.Get()) game->OnLevelReady.Unsubscribe(m_ReadySubscription);
}

void MainMenuViewSimple::HandleOnLevelReady() {
  GameManager* game = m_GameManager.Get();
  if (engine::Label* level = m_Level.Get(); game && level) {
    level->text = m_LevelPrefix + std::to_string(game->CurrentLevel() + 1);
  }
}

void MainMenuViewSimple::OnPlayLevel() {
  GameManager* game = m_GameManager.Get();
  if (!game || !game->IsLevelSetup()) return;
  Hide(true);
  if (GlobalStateManager* state = m_GSMManager.Get()) state->ChangeGameState(GameState::GAME);
}
