// A follow camera whose distance grows with a speed factor: every physics step it eases towards
// follow_Object + the starting direction x distance, distance = min_distance +
// (max_distance - min_distance) x distanceCurve(speed factor in 0..1), by `damping` a step.
// PlaySmoothTransition starts the follow very soft and stiffens it back to `damping` at
// smoothTransitionSpeed a second.
#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Curve.h"

class CameraSpeedBehavior : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> lookAt_Object;
  engine::Ref<engine::SceneObject> follow_Object;
  float min_distance = 5.f;
  float max_distance = 10.f;
  float damping = 0.5f;
  engine::Curve distanceCurve{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};
  float smoothTransitionSpeed = 0.1f;

  void UpdateSpeedFactor(float value) { speed_factor = value; }
  void PlaySmoothTransition();

  bool InSmoothTransition() const { return smoothTransition; }
  const glm::vec3& TargetPosition() const { return targetPosition; }

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

 private:
  float speed_factor = 0.f;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  glm::vec3 offset_direction{0.f, 0.f, -1.f};
  glm::vec3 targetPosition{0.f};
  bool smoothTransition = false;
  float dampingTransition = 0.f;
};
