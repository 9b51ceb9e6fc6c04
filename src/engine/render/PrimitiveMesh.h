// Vertices and triangles of the primitive shapes, built once per shape at renderer start-up.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
  glm::vec3 position;  // metres, object space
  glm::vec3 normal;    // unit, outward
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal; in our left-handed
// world that is clockwise on screen when seen from outside (the renderer sets GL's front faces to
// clockwise accordingly).
struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // three per triangle

  static PrimitiveMesh Build(PrimitiveShape shape);
};

}  // namespace engine
