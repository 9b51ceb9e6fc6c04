// The demo's two pools, made at creation: plain obstacles (m_ObstaclePoolName, growing when all
// are out) and spinning ones (m_RotatingPoolName, fixed: once all are out a key does nothing).
// In development builds key O drops a plain obstacle at a random point of the spawn disc, given
// back to its pool after its DelayedPoolRecycle's delay; key R drops a spinning one.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "demo/RotatingObstacle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "utils/DelayedPoolRecycle.h"
#include "utils/PoolingManager.h"

class PlayerPooling : public engine::Component {
 public:
  // Owned with the scene's builder; each holds its copy's root with the components named.
  std::shared_ptr<const engine::ObjectTemplate> m_ObstacleTemplate;          // a DelayedPoolRecycle
  std::shared_ptr<const engine::ObjectTemplate> m_RotatingObstacleTemplate;  // a RotatingObstacle
  std::string m_ObstaclePoolName = "OBSTACLE_POOL";
  int m_ObstaclePoolCapacity = 50;
  glm::vec2 m_SpawnCenter{0.f};
  float m_SpawnRadius = 2.f;
  std::string m_RotatingPoolName = "ROTATING_POOL";
  int m_RotatingPoolCapacity = 50;

  static constexpr const char* kObstacleKey = "O";
  static constexpr const char* kRotatingKey = "R";

  // What keys O and R do; false when the pool had none free.
  bool SpawnObstacle();
  bool SpawnRotatingObstacle();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<PoolingManager> m_PoolingManager;
  engine::Ref<DelayedPoolRecycle> m_SimpleObstacle;  // the last one dropped
  glm::vec2 m_UnitCirclePosition{0.f};
};
