// A plainer main menu that shares the main menu's singleton slot: no bonus title, no shop check,
// and it hides itself at once when the level starts.
#pragma once

#include <string>

#include "core/IView.h"
#include "core/MainMenuView.h"
#include "core/View.h"

class MainMenuViewSimple : public View<MainMenuView>, public IMainMenuView {
 public:
  enum class TitleDisplayMode { TEXT = 0, IMAGE = 1 };

  engine::Ref<engine::Image> m_TitleImage;
  engine::Ref<engine::Label> m_Title;
  engine::Ref<engine::Label> m_Level;
  TitleDisplayMode m_TitleDisplay = TitleDisplayMode::TEXT;
  std::string m_LevelPrefix = "LEVEL : ";

  void Init() override;
  virtual void HandleOnLevelReady();
  virtual void OnPlayLevel();

 protected:
  void OnFadeComplete(bool) override {}
  void OnDestroyed() override;

  engine::Ref<GameManager> m_GameManager;
  engine::Ref<GlobalStateManager> m_GSMManager;

 private:
  engine::SubscriptionId m_ReadySubscription = 0;
};
