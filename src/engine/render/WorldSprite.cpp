#include "engine/render/WorldSprite.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A rotation whose -z points from `from` at `to` and whose y is as near world up as it can be;
// none (the identity's flag false) when the points coincide.
bool Facing(const glm::vec3& from, const glm::vec3& to, glm::mat3& out) {
  const glm::vec3 d = from - to;  // the sprite's +z: away from the point faced
  const float length = glm::length(d);
  if (length < 1e-6f) return false;
  const glm::vec3 forward = d / length;
  glm::vec3 right = glm::cross(glm::vec3{0.f, 1.f, 0.f}, forward);
  if (glm::length(right) < 1e-6f) {
    // Seen from straight above or below: any right square to the view will do.
    right = glm::cross(glm::vec3{0.f, 0.f, 1.f}, forward);
  }
  right = glm::normalize(right);
  out = glm::mat3(right, glm::cross(forward, right), forward);
  return true;
}

}  // namespace

void WorldSprite::LookAt(const glm::vec3& point) {
  Transform& t = GetTransform();
  glm::mat3 facing;
  if (Facing(t.Position(), point, facing)) t.SetRotation(glm::quat_cast(facing));
}

std::array<glm::vec3, 4> WorldSprite::WorldCorners(const glm::vec3& cameraPosition) const {
  const Transform& t = GetTransform();
  const glm::vec3 centre = t.Position();
  const glm::vec3 scale = t.LossyScale();
  glm::mat3 axes = glm::mat3_cast(t.Rotation());
  if (facesCamera) Facing(centre, cameraPosition, axes);
  const glm::vec3 right = axes[0] * (size.x * scale.x * 0.5f);
  const glm::vec3 up = axes[1] * (size.y * scale.y * 0.5f);
  return {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
}

}  // namespace engine
