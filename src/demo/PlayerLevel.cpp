/*
 * Dresses the scene for the saved level once, at creation, and afterwards only listens for the
 * development keys. The keys change no looks themselves: they save a level and load the scene
 * again, so that creation reads the new number.
 */
#include "demo/PlayerLevel.h"

#include <string>

#include "demo/DemoFrameRate.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"

void PlayerLevel::OnCreate() {
  SetDemoFrameRate();
  m_LevelingManager = DemoLevelingManager::Instance();
  DemoLevelingManager* manager = m_LevelingManager.Get();
  if (!manager) {
    engine::Log::Error("PlayerLevel: no DemoLevelingManager in the scene");
    return;
  }
  manager->Init();
  m_LevelingVars = manager->LevelingVars();

  if (engine::SceneObject* obstacle = m_Obstacle.Get()) {
    engine::Random& random = engine::Random::Shared();
    const float x = random.Range(-m_XRange, m_XRange);
    const float z = random.Range(-m_ZRange, m_ZRange);
    // A shift from the obstacle's present place, not a position: with m_XRange at 3 it moves up to
    // 3 either way.
    obstacle->GetTransform().Translate({x, 0.f, z});
  }
  const int level = manager->GetLevel();
  if (engine::Label* label = m_LevelText.Get())
    label->text = "Level : " + std::to_string(level + 1);
  // Without the variables the level label is still written and the obstacle still moved.
  if (!m_LevelingVars) return;
  if (engine::Label* label = m_WelcomeText.Get())
    label->text = manager->GetStepValue(m_LevelingVars->WelcomeMessages);
  GetTransform().SetLocalScale(glm::vec3(1.f) *
                               manager->GetCurveValue(m_LevelingVars->PlayerSizeMultiplier));
  if (engine::MeshRenderer* renderer = m_Renderer.Get())
    renderer->material.color = manager->GetStepValue(m_LevelingVars->PlayerColors);
}

void PlayerLevel::OnFrame() {
  DemoLevelingManager* manager = m_LevelingManager.Get();
  if (!manager) return;
  if (engine::DevelopmentKeyDown(kNextLevelKey)) {
    // Saved before the reload, because OnCreate reads the level back when the scene is built
    // again.
    manager->SaveLevel(manager->GetLevel() + 1);
    ReloadScene();
  } else if (engine::DevelopmentKeyDown(kReloadKey)) {
    ReloadScene();
  } else if (engine::DevelopmentKeyDown(kFirstLevelKey)) {
    manager->SaveLevel(0);
    ReloadScene();
  }
}

void PlayerLevel::ReloadScene() {
  engine::Host& host = engine::Host::Current();
  // Does nothing when no scene is active.
  if (const engine::Scene* active = host.Scenes().Active()) host.Scenes().Load(active->Path());
}
