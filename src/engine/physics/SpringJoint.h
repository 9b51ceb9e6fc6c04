// A spring from an anchor on this object's body to an anchor on `connectedBody`: free while the
// distance is within [minDistance, maxDistance], pulling or pushing past either end. A force
// applied each step, not a solver constraint, so the force it applied is known (CurrentForce). The
// connected body may be set, changed or cleared at any time, and may be kinematic (a handle the
// player drags); with none the spring lets go and applies nothing.
//
// Explicit integration: the spring is unstable once k approaches m / dt², so the stiffness and the
// damper used are clamped to what the lighter dynamic body can take in one step (k ≤ 0.5 m / dt²,
// c ≤ 0.5 m / dt), and the force to maxForce.
#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Physics;
class RigidBody;

class SpringJoint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  glm::vec3 anchor{0.f};                                    // this object's local space
  glm::vec3 connectedAnchor{0.f};                           // the connected body's local space
  float spring = 10.f;                                      // N/m
  float damper = 0.2f;                                      // N·s/m, along the spring
  float minDistance = 0.f;                                  // m
  float maxDistance = 0.f;                                  // m
  float maxForce = std::numeric_limits<float>::infinity();  // N

  // The force it applied to this body in the last step (N, world), and its size.
  glm::vec3 CurrentForce() const { return m_Force; }
  float CurrentForceMagnitude() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;

  PhysicsLink<Physics> m_Physics;
  glm::vec3 m_Force{0.f};
};

}  // namespace engine
