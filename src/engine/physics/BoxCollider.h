// A box collider: full extents `size` about `centre`, in the object's local units.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};

  ColliderShape Shape() const override;
};

}  // namespace engine
