// The sphere collider's shape description.
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.centre = centre;
  s.radius = radius;
  return s;
}

}  // namespace engine
