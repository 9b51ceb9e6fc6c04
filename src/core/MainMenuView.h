// The main menu: shows the title and the level number, and starts the level on a tap once the
// level is set up and the shop is closed.
#pragma once

#include "core/MainMenuViewBase.h"
#include "engine/scene/SceneObject.h"

class MainMenuView : public MainMenuViewBase {
 public:
  engine::Ref<engine::SceneObject> m_TapToPlay;
  // The full-screen touch area; its button is bound to OnPlayLevel by the scene.
  engine::Ref<engine::SceneObject> m_PlayCollider;

  // "LEVEL : " and the level shown to the player, or "BONUS LEVEL".
  void HandleOnLevelReady() override;
  void OnPlayLevel() override;
};
