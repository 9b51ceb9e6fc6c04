// A pooled obstacle that spins about its own up axis (m_RotatingSpeed degrees a second, scaled
// time). Init places it at a random point of the disc m_SpawnCenter ± m_SpawnRadius (ground x, z;
// 0.5 m up) and starts its delayed give-back to the pool; ResetValues, run just before it goes
// back, puts it at (0, 0.5, 0) with no turn.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "utils/DelayedPoolRecycle.h"

class RotatingObstacle : public engine::Component {
 public:
  engine::Ref<DelayedPoolRecycle> m_Recycle;
  float m_RotatingSpeed = 30.f;
  glm::vec2 m_SpawnCenter{0.f};
  float m_SpawnRadius = 2.f;

  void Init(std::string_view _PoolName);
  void ResetValues();
  glm::vec2 UnitCirclePosition() const { return m_UnitCirclePosition; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  glm::vec2 m_UnitCirclePosition{0.f};
};

// A point of the ground at the disc centre + radius x a uniform point of the unit disc (kept in
// `_UnitCirclePosition`), 0.5 m up.
glm::vec3 SpawnPoint(glm::vec2 _Center, float _Radius, glm::vec2& _UnitCirclePosition);
