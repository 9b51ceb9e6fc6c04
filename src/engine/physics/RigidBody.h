// A rigid body: puts its object under the simulation. Dynamic bodies are moved by forces, contacts
// and joints, and their poses are written back to the object after every physics step; kinematic
// bodies follow their object (or MovePosition / MoveRotation) and push dynamic ones.
//
//   what you do                          what the body does
//   edit the object's transform          teleports there at the next step, velocity kept
//   MovePosition / MoveRotation          kinematic: glides there over the next step (contacts see
//                                        its velocity); dynamic: teleports there
//   AddForce                             acts over the next step only (N)
//   AddImpulse                           changes the velocity at once (N·s), waking it
//   Sleep / WakeUp                       sleeping bodies are not simulated until touched or woken
//   constraints                          frozen axes stop at once and stay: forces, impulses,
//                                        contacts and joints no longer move or turn the body
//                                        along them (SetVelocity still sets what it is given)
//
// Its centre of mass is the object's origin, whatever its colliders' centres. Its layer is its
// object's layer; a body with no collider is simulated with a small sphere's inertia and collides
// with nothing.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics;
struct BodyState;

// Axes the simulation may not move or turn a body along, in world axes.
enum class RigidBodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = 7u,
  FreezeRotation = 7u << 3,
  FreezeAll = 63u,
};
constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
  return RigidBodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasFlag(RigidBodyConstraints set, RigidBodyConstraints flag) {
  return (std::uint32_t(set) & std::uint32_t(flag)) != 0;
}

class RigidBody : public Component {
 public:
  float mass = 1.f;  // kg; 0 or less is treated as 0.001
  bool isKinematic = false;
  bool useGravity = true;
  float linearDamping = 0.f;     // fraction of velocity lost per second, 0..1
  float angularDamping = 0.05f;  // the same for angular velocity
  RigidBodyConstraints constraints = RigidBodyConstraints::None;
  // rad/s. The simulation itself never clamps angular velocity: we do after every step.
  float maxAngularVelocity = 7.f;
  // m/s. The simulation pushes overlapping bodies apart by a position correction of its own (split
  // impulses) that leaves no velocity behind, so this cannot cap the push itself. What we cap is
  // the velocity a body gains in one step beyond what gravity and its forces account for (contact
  // and joint impulses): a body dropped deep into another leaves no faster than this.
  float maxDepenetrationVelocity = std::numeric_limits<float>::infinity();

  // World-space velocities: m/s and rad/s.
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  void AddForce(const glm::vec3& newtons);
  void AddTorque(const glm::vec3& newtonMetres);
  void AddImpulse(const glm::vec3& newtonSeconds);
  void AddImpulseAtPoint(const glm::vec3& newtonSeconds, const glm::vec3& worldPoint);

  void MovePosition(const glm::vec3& worldPosition);
  void MoveRotation(const glm::quat& worldRotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;

  PhysicsLink<Physics> m_Physics;
  PhysicsLink<BodyState> m_State;
  // Until the body is in the simulation (and forces, which act during the step, always).
  glm::vec3 m_Velocity{0.f};
  glm::vec3 m_AngularVelocity{0.f};
  glm::vec3 m_Force{0.f};
  glm::vec3 m_Torque{0.f};
  std::optional<glm::vec3> m_MoveTo;
  std::optional<glm::quat> m_TurnTo;
  bool m_WantsSleep = false;
};

}  // namespace engine
