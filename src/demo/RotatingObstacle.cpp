/*
 * Spins a pooled obstacle and takes it through one outing: Init places it and starts the delayed
 * return, and ResetValues runs as the callback handed over there.
 */
#include "demo/RotatingObstacle.h"

#include <glm/vec3.hpp>

#include "demo/DemoFrameRate.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Transform.h"

// The disc's y becomes the world's z: centre (1, 2), radius 2 and unit point (0.5, -0.25) give (2,
// 0.5, 1.5).
glm::vec3 SpawnPoint(glm::vec2 _Center, float _Radius, glm::vec2& _UnitCirclePosition) {
  _UnitCirclePosition = engine::Random::Shared().InsideUnitCircle();
  const glm::vec2 r = _UnitCirclePosition * _Radius;
  return {_Center.x + r.x, 0.5f, _Center.y + r.y};
}

void RotatingObstacle::OnCreate() {
  SetDemoFrameRate();
}

void RotatingObstacle::Init(std::string_view _PoolName) {
  GetTransform().SetPosition(SpawnPoint(m_SpawnCenter, m_SpawnRadius, m_UnitCirclePosition));
  DelayedPoolRecycle* recycle = m_Recycle.Get();
  if (!recycle) {
    engine::Log::Error("RotatingObstacle: no DelayedPoolRecycle to give it back to \"" +
                       std::string(_PoolName) + "\"");
    return;
  }
  recycle->Init(_PoolName, this, [this] { ResetValues(); });
}

void RotatingObstacle::OnFrame() {
  // Scaled by the frame's time: 30 degrees a second over 0.02 s turns it 0.6 degrees.
  GetTransform().Rotate({0.f, m_RotatingSpeed * engine::Time().DeltaTime(), 0.f});
}

void RotatingObstacle::ResetValues() {
  engine::Transform& transform = GetTransform();
  // glm::quat takes w first, so this is the identity.
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetPosition({0.f, 0.5f, 0.f});
  engine::Log::Info("Values reset for ROTATING obstacle done.");
}
