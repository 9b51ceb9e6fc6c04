// The pose of a scene object: position, rotation and scale relative to its parent, and the world
// pose derived from the chain of parents. World values are computed on demand, never cached, so
// they are always current after any change up the chain.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_Object(&owner) {}

  SceneObject& Object() const { return *m_Object; }

  const glm::vec3& LocalPosition() const { return m_LocalPosition; }
  const glm::quat& LocalRotation() const { return m_LocalRotation; }
  const glm::vec3& LocalScale() const { return m_LocalScale; }
  void SetLocalPosition(const glm::vec3& p) {
    m_LocalPosition = p;
    MarkMoved();
  }
  void SetLocalRotation(const glm::quat& q) {
    m_LocalRotation = glm::normalize(q);
    MarkMoved();
  }
  void SetLocalScale(const glm::vec3& s) {
    m_LocalScale = s;
    MarkMoved();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // The world scale, exact for unrotated chains and approximate under rotated, non-uniform ones.
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  // Position() and Rotation() from one walk up the chain, the same values to the last bit.
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };
  Pose WorldPose() const;
  // SetPosition then SetRotation from one walk up the chain; returns what WorldPose() reads back.
  Pose SetWorldPose(const glm::vec3& position, const glm::quat& rotation);

  // Unit axes of the world pose: +z forward, +x right, +y up.
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  // Every change of a local pose anywhere takes a new, larger stamp (reparenting too). The largest
  // over this object and its parents: while it stays what it was, so does the world pose, to the
  // bit, and a reader that kept the pose can skip reading it again.
  std::uint64_t ChainStamp() const;
  void MarkMoved() { m_Stamp = ++s_LastStamp; }

  // Turns the object so that its forward axis points at `target`, its up axis as near `up` as can
  // be.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  // Moves in world space, or in the object's own axes when `local` is true.
  void Translate(const glm::vec3& delta, bool local = false);
  // Turns by Euler angles in degrees about the object's own axes.
  void Rotate(const glm::vec3& degrees);

 private:
  const Transform* ParentTransform() const;
  // WorldMatrix() and Rotation() together.
  void WorldOf(glm::mat4& matrix, glm::quat& rotation) const;

  SceneObject* m_Object;
  glm::vec3 m_LocalPosition{0.f};
  glm::quat m_LocalRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 m_LocalScale{1.f};
  inline static std::uint64_t s_LastStamp = 0;
  std::uint64_t m_Stamp = ++s_LastStamp;
};

}  // namespace engine
