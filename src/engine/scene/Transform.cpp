/*
 * Stores only the local position, rotation and scale; world values are worked out on each call by
 * climbing the parents, with nothing cached. Points go through the full matrices, while rotations
 * are multiplied separately as quaternions, so scale does not leak into them. World setters undo
 * the parent's share and store the local result. Each setter also reaches MarkMoved, directly or
 * through another setter, and ChainStamp reads the stamps up the chain.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = m_Object->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  m_LocalRotation = QuatFromEuler(degrees);
  MarkMoved();
}

// Applies scale first, then rotation, then translation. Without rotation, x = 1 with scale 2 and
// position 5 lands at 7; translating before scaling would give 12.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.f), m_LocalPosition);
  m *= glm::mat4_cast(m_LocalRotation);
  return glm::scale(m, m_LocalScale);
}

glm::mat4 Transform::WorldMatrix() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? glm::normalize(parent->Rotation() * m_LocalRotation) : m_LocalRotation;
}

// Fills both outputs in a single climb, where WorldMatrix and Rotation would climb once each. The
// parent's values are written first and then extended in place.
void Transform::WorldOf(glm::mat4& matrix, glm::quat& rotation) const {
  const Transform* parent = ParentTransform();
  if (!parent) {
    matrix = LocalMatrix();
    rotation = m_LocalRotation;
    return;
  }
  parent->WorldOf(matrix, rotation);
  matrix = matrix * LocalMatrix();
  rotation = glm::normalize(rotation * m_LocalRotation);
}

Transform::Pose Transform::WorldPose() const {
  const Transform* parent = ParentTransform();
  if (!parent) return {m_LocalPosition, m_LocalRotation};
  glm::mat4 matrix;
  glm::quat rotation;
  parent->WorldOf(matrix, rotation);
  return {glm::vec3(matrix * glm::vec4(m_LocalPosition, 1.f)),
          glm::normalize(rotation * m_LocalRotation)};
}

// Returns the pose recomputed from the stored local values, by the same steps as WorldPose, so the
// caller gets what a later read would give and not the unrounded input.
Transform::Pose Transform::SetWorldPose(const glm::vec3& position, const glm::quat& rotation) {
  MarkMoved();
  const Transform* parent = ParentTransform();
  if (!parent) {
    m_LocalPosition = position;
    m_LocalRotation = glm::normalize(rotation);
    return {m_LocalPosition, m_LocalRotation};
  }
  glm::mat4 matrix;
  glm::quat turn;
  parent->WorldOf(matrix, turn);
  m_LocalPosition = glm::vec3(glm::inverse(matrix) * glm::vec4(position, 1.f));
  m_LocalRotation = glm::normalize(glm::inverse(turn) * rotation);
  return {glm::vec3(matrix * glm::vec4(m_LocalPosition, 1.f)),
          glm::normalize(turn * m_LocalRotation)};
}

// The largest stamp among this transform and its ancestors, so a newer one on a parent shows
// through: 5 under a parent with 9 gives 9.
std::uint64_t Transform::ChainStamp() const {
  std::uint64_t stamp = m_Stamp;
  for (const Transform* t = ParentTransform(); t; t = t->ParentTransform())
    stamp = std::max(stamp, t->m_Stamp);
  return stamp;
}

// A plain product per axis that ignores rotation. Under a parent scaled (2, 1, 1), a child of
// scale 1 turned 90 degrees about z still reports (2, 1, 1), though its own y axis is the one
// stretched.
glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = ParentTransform();
  m_LocalPosition = parent ? parent->InverseTransformPoint(world) : world;
  MarkMoved();
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = ParentTransform();
  m_LocalRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
  MarkMoved();
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
  return Rotation() * local;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 d = target - Position();
  const float len = glm::length(d);
  if (len < 1e-6f) return;
  const glm::vec3 forward = d / len;
  // With `up` as +Y and forward as +Z this gives +X. `up` need not have unit length, as the result
  // is normalized below.
  glm::vec3 right = glm::cross(up, forward);
  if (glm::length(right) < 1e-6f) {
    // Looking along `up`: any right axis will do; take one square to forward.
    right =
        glm::cross(std::abs(forward.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), forward);
  }
  right = glm::normalize(right);
  const glm::vec3 trueUp = glm::cross(forward, right);
  // The columns are the directions that +X, +Y and +Z turn to, matching Right, Up and Forward.
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

// A local delta is turned by the rotation but not scaled, so its length stays in world units.
void Transform::Translate(const glm::vec3& delta, bool local) {
  SetPosition(Position() + (local ? Rotation() * delta : delta));
}

// Multiplied on the right, so the turn is about the object's own axes; on the left it would be
// about the parent's.
void Transform::Rotate(const glm::vec3& degrees) {
  m_LocalRotation = glm::normalize(m_LocalRotation * QuatFromEuler(degrees));
  MarkMoved();
}

}  // namespace engine
