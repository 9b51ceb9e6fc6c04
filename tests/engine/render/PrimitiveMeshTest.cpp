// The generated shapes: closed-form sizes and, for culling, that every triangle winds with its
// normals (a flipped triangle would vanish from the front and show from behind).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace {

using engine::PrimitiveMesh;
using engine::PrimitiveShape;

// The corners are those of the unscaled shape in its own space; name becomes the suffix of the
// test's name.
struct ShapeCase {
  PrimitiveShape shape;
  const char* name;
  glm::vec3 min;
  glm::vec3 max;
};

class PrimitiveMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, BoundsNormalsAndWinding) {
  const ShapeCase& c = GetParam();
  const PrimitiveMesh m = PrimitiveMesh::Build(c.shape);
  ASSERT_FALSE(m.indices.empty());
  // Whole triangles only, so the loop below can read i + 1 and i + 2 without passing the end.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Starts inside out, so that the first vertex replaces both corners.
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << "axis " << k;
  }
  // The plane lies at y = 0 with its faces along y, so its outward product is 0 and passes only
  // through that check's small tolerance.
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& d = m.vertices[m.indices[i + 2]];
    // Corners running counter-clockwise as seen from the front give a face vector towards the
    // viewer: (0,0,0), (0,0,1), (1,0,0) give (0,1,0), up.
    const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
    // Only the sign counts, so the three normals are summed without averaging, and the face keeps
    // its length.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.f) << "triangle " << i / 3;
    // Outward: the face points away from the shape's centre (all shapes here are convex).
    EXPECT_GT(glm::dot(face, a.position + b.position + d.position), -1e-6f) << "triangle " << i / 3;
  }
}

// A shape is tested only if it has a row here. Names must be unique and made of letters and
// digits, as GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    testing::Values(
        ShapeCase{PrimitiveShape::Box, "Box", glm::vec3(-0.5f), glm::vec3(0.5f)},
        ShapeCase{PrimitiveShape::Sphere, "Sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
        ShapeCase{PrimitiveShape::Capsule, "Capsule", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        ShapeCase{PrimitiveShape::Cylinder, "Cylinder", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
        ShapeCase{PrimitiveShape::Plane, "Plane", {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}}),
    [](const testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

}  // namespace
