// The demo player's per-level looks, read through the demo's leveling manager at creation:
//
//   what            from the leveling variables
//   level label     "Level : " + the level number as the player counts it (saved number + 1)
//   welcome label   the step value of WelcomeMessages for the level
//   player scale    the PlayerSizeMultiplier curve at the level
//   player colour   the step value of the PlayerColors steps
//   the obstacle    moved by a random x in [-m_XRange, m_XRange] and z in [-m_ZRange, m_ZRange]
//
// Keys (development builds): I saves the next level and reloads the scene, L reloads it, Z goes
// back to the first level and reloads.
#pragma once

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "levels/DemoLevelingManager.h"

class PlayerLevel : public engine::Component {
 public:
  engine::Ref<engine::Label> m_LevelText;
  engine::Ref<engine::Label> m_WelcomeText;
  engine::Ref<engine::SceneObject> m_Obstacle;
  engine::Ref<engine::MeshRenderer> m_Renderer;
  float m_XRange = 0.f;
  float m_ZRange = 0.f;

  // The keys, named for what they do.
  static constexpr const char* kNextLevelKey = "I";
  static constexpr const char* kReloadKey = "L";
  static constexpr const char* kFirstLevelKey = "Z";

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  static void ReloadScene();

  engine::Ref<DemoLevelingManager> m_LevelingManager;
  std::shared_ptr<DemoLevelingVariables> m_LevelingVars;
};
