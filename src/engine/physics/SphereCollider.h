// A sphere collider about `centre`; under a non-uniform scale the largest axis scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, before the object's scale

  ColliderShape Shape() const override;
};

}  // namespace engine
