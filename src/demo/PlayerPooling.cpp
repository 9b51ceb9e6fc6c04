/*
 * Fills two pools at creation and takes one obstacle from them per key press. The plain pool hands
 * out scene objects, which are placed and set on their way back here; the rotating pool hands out
 * RotatingObstacle components, which do both in their own Init. Both spawns need the manager found
 * in OnCreate and return false without it.
 */
#include "demo/PlayerPooling.h"

#include <cstdio>

#include "demo/DemoFrameRate.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace {

// "Crate dropped at (1.25, -0.50)": the demo says what it does, for the log and the trace.
void LogDrop(const char* what, const engine::SceneObject& object) {
  const glm::vec3 p = object.GetTransform().Position();
  char text[96];
  // snprintf cuts the line at 95 characters and a terminator, so a long name shortens the text.
  std::snprintf(text, sizeof text, "%s dropped at (%.2f, %.2f)", what, p.x, p.z);
  engine::Log::Info(text);
}

}  // namespace

void PlayerPooling::OnCreate() {
  SetDemoFrameRate();
  m_PoolingManager = PoolingManager::Instance();
  PoolingManager* manager = m_PoolingManager.Get();
  if (!manager) {
    engine::Log::Error("PlayerPooling: no PoolingManager in the scene");
    return;
  }
  if (m_ObstacleTemplate) {
    manager->CreatePool(m_ObstaclePoolName, &m_ObstacleTemplate->Root(), m_ObstaclePoolCapacity,
                        true);
  }
  if (m_RotatingObstacleTemplate) {
    // Pooled by component, so SpawnRotatingObstacle gets the RotatingObstacle itself and needs no
    // lookup.
    manager->CreatePool(m_RotatingPoolName,
                        m_RotatingObstacleTemplate->Root().GetComponent<RotatingObstacle>(),
                        m_RotatingPoolCapacity, false);
  }
}

bool PlayerPooling::SpawnObstacle() {
  PoolingManager* manager = m_PoolingManager.Get();
  engine::SceneObject* obstacle = manager ? manager->GetInstance(m_ObstaclePoolName) : nullptr;
  if (!obstacle) return false;
  // Placed before LogDrop, which reads the position back from the object.
  obstacle->GetTransform().SetPosition(
      SpawnPoint(m_SpawnCenter, m_SpawnRadius, m_UnitCirclePosition));
  LogDrop("Crate", *obstacle);
  m_SimpleObstacle = obstacle->GetComponent<DelayedPoolRecycle>();
  if (DelayedPoolRecycle* recycle = m_SimpleObstacle.Get()) {
    recycle->Init(m_ObstaclePoolName,
                  [] { engine::Log::Info("Values reset for SCENEOBJECT obstacle done."); });
  } else {
    engine::Log::Error("PlayerPooling: the obstacle has no DelayedPoolRecycle to go back with");
  }
  return true;
}

bool PlayerPooling::SpawnRotatingObstacle() {
  PoolingManager* manager = m_PoolingManager.Get();
  RotatingObstacle* obstacle =
      manager ? manager->GetInstance<RotatingObstacle>(m_RotatingPoolName) : nullptr;
  if (!obstacle) return false;
  // Init picks the place, so it must come before the log line.
  obstacle->Init(m_RotatingPoolName);
  LogDrop("Spinner", obstacle->Object());
  return true;
}

void PlayerPooling::OnFrame() {
  if (engine::DevelopmentKeyDown(kObstacleKey)) SpawnObstacle();
  if (engine::DevelopmentKeyDown(kRotatingKey)) SpawnRotatingObstacle();
}
