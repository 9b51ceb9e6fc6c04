// The main menu: shows the title and the level number, and starts the level on a tap once the
// level is set up and the shop is closed.
#pragma once

#include <string>

#include "core/IView.h"
#include "core/View.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class GameManager;
class GlobalStateManager;

class MainMenuView : public View<MainMenuView>, public IMainMenuView {
 public:
  enum class TitleDisplayMode { TEXT = 0, IMAGE = 1 };

  engine::Ref<engine::Image> m_TitleImage;
  engine::Ref<engine::Label> m_Title;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<engine::SceneObject> m_TapToPlay;
  // The full-screen touch area; its button is bound to OnPlayLevel by the scene.
  engine::Ref<engine::SceneObject> m_PlayCollider;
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
