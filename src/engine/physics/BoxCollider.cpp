// The box collider's shape description.
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.centre = centre;
  s.size = size;
  return s;
}

}  // namespace engine
