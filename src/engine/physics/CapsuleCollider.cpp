// The capsule collider's shape description.
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.centre = centre;
  s.radius = radius;
  s.height = height;
  s.direction = direction < 0 || direction > 2 ? 1 : direction;
  return s;
}

}  // namespace engine
