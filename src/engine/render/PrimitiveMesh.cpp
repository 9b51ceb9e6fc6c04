// Shapes: the box and plane from quads, the round ones as surfaces of revolution about y.
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

constexpr int kSegments = 32;  // around y
constexpr int kRings = 16;     // pole to pole on a sphere

// One quad centred at `centre`, spanned by half extents `u` and `v` with cross(u, v) outward.
void AddQuad(PrimitiveMesh& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 normal = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<std::uint16_t>(m.vertices.size());
  m.vertices.push_back({centre - u - v, normal});
  m.vertices.push_back({centre + u - v, normal});
  m.vertices.push_back({centre + u + v, normal});
  m.vertices.push_back({centre - u + v, normal});
  for (int i : {0, 1, 2, 0, 2, 3})
    m.indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A point of a revolved profile: radius and height in metres, normal in the (radius, y) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

// Revolves consecutive profile points into bands of triangles. Triangles that come out degenerate
// at a pole are dropped; the winding is chosen per triangle from the normals.
void AddRevolved(PrimitiveMesh& m, const std::vector<ProfilePoint>& profile) {
  const auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      const float c = std::cos(angle);
      const float sn = std::sin(angle);
      m.vertices.push_back(
          {{p.radius * c, p.y, p.radius * sn},
           glm::normalize(glm::vec3{p.normal.x * c, p.normal.y, p.normal.x * sn})});
    }
  }
  const int row = kSegments + 1;
  const auto addTriangle = [&](int a, int b, int c) {
    const MeshVertex& va = m.vertices[base + a];
    const MeshVertex& vb = m.vertices[base + b];
    const MeshVertex& vc = m.vertices[base + c];
    const glm::vec3 n = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(n, n) < 1e-12f) return;
    if (glm::dot(n, va.normal + vb.normal + vc.normal) < 0.f) std::swap(b, c);
    for (int i : {a, b, c})
      m.indices.push_back(static_cast<std::uint16_t>(base + i));
  };
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const int i0 = static_cast<int>(r) * row + s;
      const int i1 = i0 + 1;
      const int i2 = i0 + row;
      const int i3 = i2 + 1;
      addTriangle(i0, i1, i3);
      addTriangle(i0, i3, i2);
    }
  }
}

// Half a sphere's profile from latitude `from` to `to` (radians), centred at height `centreY`.
void AppendArc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to,
               int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float lat = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const glm::vec2 n{std::cos(lat), std::sin(lat)};
    out.push_back({radius * n.x, centreY + radius * n.y, n});
  }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
  PrimitiveMesh m;
  const float half = glm::half_pi<float>();
  switch (shape) {
    case PrimitiveShape::Box: {
      const glm::vec3 x{0.5f, 0.f, 0.f}, y{0.f, 0.5f, 0.f}, z{0.f, 0.f, 0.5f};
      AddQuad(m, x, y, z);
      AddQuad(m, -x, z, y);
      AddQuad(m, y, z, x);
      AddQuad(m, -y, x, z);
      AddQuad(m, z, x, y);
      AddQuad(m, -z, y, x);
      break;
    }
    case PrimitiveShape::Plane:
      AddQuad(m, {0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}, {5.f, 0.f, 0.f});
      break;
    case PrimitiveShape::Sphere: {
      std::vector<ProfilePoint> profile;
      AppendArc(profile, 0.5f, 0.f, -half, half, kRings);
      AddRevolved(m, profile);
      break;
    }
    case PrimitiveShape::Capsule: {
      std::vector<ProfilePoint> profile;
      AppendArc(profile, 0.5f, -0.5f, -half, 0.f, kRings / 2);
      AppendArc(profile, 0.5f, 0.5f, 0.f, half, kRings / 2);
      AddRevolved(m, profile);
      break;
    }
    case PrimitiveShape::Cylinder: {
      const glm::vec2 up{0.f, 1.f}, side{1.f, 0.f}, down{0.f, -1.f};
      AddRevolved(m, {{0.f, 1.f, up}, {0.5f, 1.f, up}});
      AddRevolved(m, {{0.5f, 1.f, side}, {0.5f, -1.f, side}});
      AddRevolved(m, {{0.5f, -1.f, down}, {0.f, -1.f, down}});
      break;
    }
  }
  return m;
}

}  // namespace engine
