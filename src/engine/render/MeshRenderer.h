// Draws a primitive mesh (generated in code) at its object's world pose, in one flat colour lit
// by the scene's light. Sizes at scale 1: box 1 m cube, sphere 1 m across, capsule and cylinder
// 2 m tall and 1 m across along y, plane 10 x 10 m in x-z facing +y.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

struct Material {
  Color color;  // alpha is ignored: meshes are opaque
};

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveShape s, Material m = {}) : shape(s), material(m) {}

  PrimitiveShape shape = PrimitiveShape::Box;
  Material material;
};

}  // namespace engine
