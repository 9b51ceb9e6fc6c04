// A collision shape on a scene object. It belongs to the nearest rigid body at or above its object
// (the colliders of one body make one compound shape); with no body above it is static. A trigger
// collider is a volume of its own that reports what enters and leaves it and pushes nothing.
//
// Edits of the shape fields and of isTrigger are picked up at the next step. A collider on a child
// object keeps the place under its body it had when the body's shape was last built (when one of
// its colliders was added, removed or edited); the object's scale is read then too.
#pragma once

#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics;
class RigidBody;
struct ColliderState;

// What a collider's shape is, in its object's local units before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 centre{0.f};
  glm::vec3 size{1.f};  // box: full extents
  float radius = 0.5f;  // sphere and capsule
  float height = 2.f;   // capsule: end to end, caps included
  int direction = 1;    // capsule: 0 x, 1 y, 2 z
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 centre{0.f};

  // A tap landed on this collider (after every ITapReceiver on its object heard it).
  Event<> OnTapped;

  // The body this collider moves with, or null for a static collider or a trigger volume.
  RigidBody* AttachedBody() const { return m_Body; }

  virtual ColliderShape Shape() const = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;

  PhysicsLink<Physics> m_Physics;    // the facility it is registered with, while enabled
  PhysicsLink<RigidBody> m_Body;     // kept current by the facility
  PhysicsLink<ColliderState> m_Own;  // a static collider's or trigger's own collision object
  ColliderShape m_BuiltShape;        // what the simulation has, to notice edits
  bool m_BuiltAsTrigger = false;
};

}  // namespace engine
