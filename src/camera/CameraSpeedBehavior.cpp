/*
 * Moves the camera's object a fraction of the way to a target point on each physics step. The
 * target lies along a direction fixed on the first frame, so the camera does not swing round when
 * the followed object turns.
 */
#include "camera/CameraSpeedBehavior.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/host/Host.h"

void CameraSpeedBehavior::OnFirstFrame() {
  virtualCamera = GetComponent<engine::VirtualCamera>();
  if (virtualCamera) virtualCamera->lookAt = lookAt_Object;
  if (engine::SceneObject* followed = follow_Object.Get()) {
    const glm::vec3 away = GetTransform().Position() - followed->GetTransform().Position();
    // A camera built on its target has no direction of its own: it keeps the default, behind.
    if (glm::length(away) > 0.f) offset_direction = glm::normalize(away);
  }
}

void CameraSpeedBehavior::OnPhysicsStep() {
  engine::SceneObject* followed = follow_Object.Get();
  if (!followed) return;
  // With the default distances and a curve value of 0.5 this is 5 + (10 - 5) x 0.5 = 7.5.
  const float distance = min_distance + (max_distance - min_distance) *
                                            distanceCurve.Evaluate(std::clamp(speed_factor, 0.f, 1.f));
  targetPosition = followed->GetTransform().Position() + offset_direction * distance;
  engine::Transform& t = GetTransform();
  // The weight starts at 0, so the first step does not move the camera. At the default 0.1 a
  // second it passes the default damping of 0.5 after about 5 s, and the fixed weight takes over.
  if (smoothTransition) {
    t.SetPosition(glm::mix(t.Position(), targetPosition, dampingTransition));
    dampingTransition += engine::Time().DeltaTime() * smoothTransitionSpeed;
    if (dampingTransition > damping) {
      dampingTransition = 0.f;
      smoothTransition = false;
    }
  } else {
    t.SetPosition(glm::mix(t.Position(), targetPosition, damping));
  }
}

void CameraSpeedBehavior::PlaySmoothTransition() {
  dampingTransition = 0.f;
  smoothTransition = true;
}
