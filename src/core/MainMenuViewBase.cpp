/*
 * Prepares what both menus share: the managers, the form of the title and the level-ready
 * subscription, which lasts until the view is destroyed.
 */
#include "core/MainMenuViewBase.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/log/Log.h"

void MainMenuViewBase::Init() {
  View::Init();
  m_GSMManager = GlobalStateManager::Instance();
  engine::Label* title = m_Title.Get();
  engine::Image* image = m_TitleImage.Get();
  switch (m_TitleDisplay) {
    case TitleDisplayMode::TEXT:
    case TitleDisplayMode::IMAGE:
      if (title) title->SetEnabled(m_TitleDisplay == TitleDisplayMode::TEXT);
      if (image) image->SetEnabled(m_TitleDisplay == TitleDisplayMode::IMAGE);
      break;
    // A value outside the enum leaves label and image as they were.
    default:
      engine::Log::Info("Title display mode not found");
      break;
  }
  m_GameManager = GameManager::Instance();
  if (GameManager* game = m_GameManager.Get()) {
    // The callback captures `this`, so it must be unsubscribed before the view goes.
    m_ReadySubscription = game->OnLevelReady.Subscribe([this] { HandleOnLevelReady(); });
  }
}

void MainMenuViewBase::OnDestroyed() {
  // The manager may be gone first, and its event with it.
  if (GameManager* game = m_GameManager.Get()) game->OnLevelReady.Unsubscribe(m_ReadySubscription);
}
