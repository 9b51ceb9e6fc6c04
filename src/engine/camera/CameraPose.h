// Where a camera stands and the lens it wants: what virtual cameras hand the brain, and what a
// blend mixes.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct CameraPose {
  glm::vec3 position{0.f};                 // world, metres
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // world
  float fieldOfView = 60.f;                // vertical, degrees
};

// The ease in-out of camera blends: 3t² - 2t³ on t clamped to [0, 1]; exactly 0.5 at 0.5.
inline float EaseInOut(float t) {
  t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  return t * t * (3.f - 2.f * t);
}

// `from` at 0, `to` at 1: position and lens straight-line, rotation along the shorter arc.
// `eased` is the already-eased fraction.
inline CameraPose MixPoses(const CameraPose& from, const CameraPose& to, float eased) {
  CameraPose out;
  out.position = from.position + (to.position - from.position) * eased;
  out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, eased));
  out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * eased;
  return out;
}

}  // namespace engine
