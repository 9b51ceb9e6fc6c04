// A joint that ties this object's body to `connectedBody` (or to a fixed point in the world when
// it has none): the anchors are held together, and the turn of this body relative to the other is
// limited per axis, with an optional spring that acts only past a limit. Built for limbs: X is the
// turn about `axis` (the bone's twist for a ball joint, the bend for a hinge such as a knee, whose
// `axis` then runs across the bone), Y and Z are the turns about `secondaryAxis` and the third
// axis.
//
// Angles, in degrees: positive is a right-handed turn of THIS body about the joint axis, relative
// to the connected body, measured from the rest pose: by default the pose both had when the joint
// was made (at the first physics step after both bodies started); with `restRotation` set, the
// relative turn it names, whatever pose the bodies start in. So a positive
// low..high X range lets the body twist the way a right-handed screw along `axis` turns; a limb
// held out along +x that droops under gravity reads a negative Z angle. The Y limit is kept within
// ±89.9, a limit of the solver.
//
// Every field may change while the bodies move: limits and springs are applied every step, and a
// change wakes both bodies. Changing connectedBody, the anchors or the axes remakes the joint.
#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Physics;
class RigidBody;
struct JointState;

struct JointLimit {
  float limit = 0.f;            // degrees
  float bounciness = 0.f;       // 0..1, how much speed survives hitting the limit
  float contactDistance = 0.f;  // degrees; kept for tuning, the solver engages a limit only at it
  bool operator==(const JointLimit&) const = default;
};

struct JointSpring {
  float spring = 0.f;  // N·m per radian past the limit; 0 makes the limit hard
  float damper = 0.f;  // N·m·s per radian
  bool operator==(const JointSpring&) const = default;
};

class ConfigurableJoint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  glm::vec3 anchor{0.f};  // in this object's local space
  // In the connected body's local space (in world space with no connected body); with
  // autoConnectedAnchor it is worked out from `anchor` when the joint is made.
  glm::vec3 connectedAnchor{0.f};
  bool autoConnectedAnchor = true;
  glm::vec3 axis{1.f, 0.f, 0.f};           // local; the twist axis
  glm::vec3 secondaryAxis{0.f, 1.f, 0.f};  // local; made square to `axis`
  // The rest pose: this body's rotation in the connected body's frame (in the world with no
  // connected body) at which every angle reads 0. Unset, the relative pose at the joint's making
  // is the rest, so a body that starts bent keeps that bend as its zero. The anchors still meet
  // where they stand when the joint is made.
  std::optional<glm::quat> restRotation;

  JointLimit lowAngularXLimit;
  JointLimit highAngularXLimit;
  JointLimit angularYLimit;  // ±limit
  JointLimit angularZLimit;  // ±limit
  JointSpring angularXLimitSpring;
  JointSpring angularYZLimitSpring;
  bool enableCollision = false;  // between the two linked bodies

  // Angles of the last step, degrees, in the convention above (0 before the joint is made).
  glm::vec3 CurrentAngles() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;

  PhysicsLink<Physics> m_Physics;
  PhysicsLink<JointState> m_State;
};

}  // namespace engine
