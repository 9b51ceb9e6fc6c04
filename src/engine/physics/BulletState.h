// What the physics facility keeps in the simulation for each component, and the conversions
// between our maths types and the simulation's. Private to the facility's .cpp files: nothing
// outside src/engine/physics includes a simulation header.
#pragma once

#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/Identity.h"

static_assert(sizeof(btScalar) == 4, "the game simulates in single precision");

namespace engine {

class RigidBody;

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

// Stored in btCollisionObject::getUserIndex() to tell what getUserPointer() points at.
enum class CollisionKind : int { Body = 1, Static = 2, Trigger = 3 };

// A compound shape and its children, with the collider each child came from (child i of the
// compound is colliders[i]: ray and contact results report child indices).
struct CompoundParts {
  btCompoundShape compound{false, 4};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<Collider*> colliders;

  // What the collision object uses: one collider placed at the frame's origin is used as it is
  // (the compound's contact pass allocates on the heap every few steps, and drops a child's contact
  // whenever the child's bounds come apart from the other's by a hair, as a box resting on the
  // ground's do), anything else goes through the compound. The child's turn is the body's undone
  // in floats, so "not turned" allows for rounding.
  btCollisionShape* Shape() {
    if (shapes.size() == 1) {
      const btTransform& t = compound.getChildTransform(0);
      if (t.getOrigin().fuzzyZero() && std::abs(t.getRotation().w()) > 1.f - 1e-6f)
        return shapes.front().get();
    }
    return &compound;
  }

  void Clear() {
    while (compound.getNumChildShapes() > 0)
      compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    shapes.clear();
    colliders.clear();
  }
};

struct BodyState {
  RigidBody* owner = nullptr;
  CompoundParts parts;
  std::unique_ptr<btRigidBody> body;
  // The object's world pose as we last left it: anything else means game code moved it.
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  // The transform's chain stamp when `position` and `rotation` were last read from it or written
  // to it: while it is the same, the pose is too and needs no reading (0: read it).
  std::uint64_t poseStamp = 0;
  // What the simulation was last given, to notice edits.
  float mass = -1.f;
  bool kinematic = false;
  bool useGravity = true;
  float linearDamping = -1.f;
  float angularDamping = -1.f;
  std::uint32_t constraints = 0xffffffffu;
  int layer = -1;
  bool inWorld = false;
  bool shapeDirty = true;
  // Depenetration cap: the velocity before the step and what gravity and forces add in it.
  btVector3 velocityBefore{0, 0, 0};
  btVector3 freeGain{0, 0, 0};
  // The pose after the last step that left the body sane (finite and inside the level bound):
  // where the watchdog puts it back.
  btTransform sanePose = btTransform::getIdentity();
  // Kinematic: seconds since it was last moved.
  float stillFor = 0.f;
};

// A static collider's or a trigger volume's own collision object.
struct ColliderState {
  Collider* owner = nullptr;
  CompoundParts parts;
  std::unique_ptr<btCollisionObject> object;  // a btGhostObject for a trigger
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  std::uint64_t poseStamp = 0;  // as the body's
  int layer = -1;
  bool trigger = false;
};

// The joint's limits and springs as last applied, to wake the bodies when they change.
struct JointTuning {
  JointLimit lowX, highX, y, z;
  JointSpring xSpring, yzSpring;
  bool operator==(const JointTuning&) const = default;
};

struct JointState {
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;  // null: held to the world
  // What the joint was made from; a change remakes it.
  Handle connected;
  glm::vec3 anchor{0.f}, connectedAnchor{0.f}, axis{0.f}, secondaryAxis{0.f};
  std::optional<glm::quat> restRotation;
  bool enableCollision = false;
  JointTuning tuning;
  bool tuned = false;
  glm::vec3 angles{0.f};  // degrees, our sign
};

}  // namespace engine
