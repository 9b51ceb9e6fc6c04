// What the two main menus share: the title shown as text or as a picture, the level label
// written when the level is ready, and the managers they talk to. They share the main menu's
// singleton slot.
#pragma once

#include <string>

#include "core/IView.h"
#include "core/View.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class GameManager;
class GlobalStateManager;
class MainMenuView;

class MainMenuViewBase : public View<MainMenuView>, public IMainMenuView {
 public:
  enum class TitleDisplayMode { TEXT = 0, IMAGE = 1 };

  engine::Ref<engine::Image> m_TitleImage;
  engine::Ref<engine::Label> m_Title;
  engine::Ref<engine::Label> m_Level;
  TitleDisplayMode m_TitleDisplay = TitleDisplayMode::TEXT;
  std::string m_LevelPrefix = "LEVEL : ";

  // The base view's Init, then the title, and the level label once the level is ready.
  void Init() override;
  virtual void HandleOnLevelReady() = 0;
  virtual void OnPlayLevel() = 0;

 protected:
  void OnFadeComplete(bool) override {}
  void OnDestroyed() override;

  engine::Ref<GameManager> m_GameManager;
  engine::Ref<GlobalStateManager> m_GSMManager;

 private:
  engine::SubscriptionId m_ReadySubscription = 0;
};
