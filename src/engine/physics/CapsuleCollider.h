// A capsule collider: a cylinder with half-sphere caps along one local axis. `height` is end to
// end, caps included; a height below 2 × radius makes a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;  // the long axis: 0 x, 1 y, 2 z

  ColliderShape Shape() const override;
};

}  // namespace engine
