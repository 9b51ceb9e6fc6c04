/*
 * Blends a base primitive's vertices by weighted per-shape offsets. Each shape's function is run
 * once, when its offsets are set, and stored as a position and a normal offset per base vertex, so
 * the base has to come first. Changes to weights, shapes or the base only mark the result stale;
 * DeformedVertices rebuilds it on the next read. The weights, names and two offset lists are
 * indexed by shape, and the weights' size is the shape count.
 */
#include "engine/anim/BlendShapeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Vertices that share a position and a normal are one point of the surface (the seam of a
// revolved shape, a pole); rounded so that float noise in the build does not split them.
using WeldKey = std::array<long, 6>;

// Positions round to 1/10000 and normals to 1/1000: x of 0.50001 and 0.50004 both give 5000 and
// weld. The normal is part of the key, so vertices at one place that face different ways stay
// separate and a hard edge keeps its crease.
WeldKey Weld(const MeshVertex& v) {
  const auto q = [](float x, float scale) { return std::lround(x * scale); };
  return {q(v.position.x, 1e4f), q(v.position.y, 1e4f), q(v.position.z, 1e4f),
          q(v.normal.x, 1e3f),   q(v.normal.y, 1e3f),   q(v.normal.z, 1e3f)};
}

// Area-weighted normals of the surface through `positions`, summed over each welded point.
std::vector<glm::vec3> SurfaceNormals(const std::vector<MeshVertex>& base,
                                      const std::vector<std::uint16_t>& indices,
                                      const std::vector<glm::vec3>& positions,
                                      const std::vector<int>& point) {
  // Indexed by the first vertex of each welded point; the slots of the other vertices stay zero
  // and are not read.
  std::vector<glm::vec3> sums(base.size(), glm::vec3{0.f});
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Outward for our winding (see PrimitiveMesh).
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, which is
    // what weights large faces more.
    for (int v : {a, b, c})
      sums[point[v]] += n;
  }
  std::vector<glm::vec3> normals(base.size());
  for (std::size_t v = 0; v < base.size(); ++v) {
    const glm::vec3 s = sums[point[v]];
    const float length = glm::length(s);
    // A point whose triangles have collapsed or cancel out has no direction of its own, and
    // dividing by its length would give NaN, so it keeps the base normal.
    normals[v] = length > 1e-12f ? s / length : base[v].normal;
  }
  return normals;
}

}  // namespace

BlendShapeMesh::BlendShapeMesh(int shapeCount)
    : m_Weights(static_cast<std::size_t>(std::max(0, shapeCount)), 0.f),
      m_PositionOffsets(m_Weights.size()),
      m_NormalOffsets(m_Weights.size()) {}

// The weights are declared before the names, so the size is read before shapeNames is moved from.
BlendShapeMesh::BlendShapeMesh(std::vector<std::string> shapeNames)
    : m_Weights(shapeNames.size(), 0.f),
      m_Names(std::move(shapeNames)),
      m_PositionOffsets(m_Weights.size()),
      m_NormalOffsets(m_Weights.size()) {}

BlendShapeMesh::BlendShapeMesh(PrimitiveShape base, Material m) : BlendShapeMesh(0) {
  material = m;
  SetBaseMesh(base);
}

bool BlendShapeMesh::CheckIndex(int index, const char* call) const {
  if (index >= 0 && index < ShapeCount()) return true;
  Log::Warning("blend-shape mesh on " + Name() + ": " + call + " " + std::to_string(index) +
               ": the mesh has " + std::to_string(ShapeCount()) + " shape(s)");
  return false;
}

float BlendShapeMesh::GetWeight(int index) const {
  return CheckIndex(index, "GetWeight") ? m_Weights[static_cast<std::size_t>(index)] : 0.f;
}

void BlendShapeMesh::SetWeight(int index, float weight) {
  if (!CheckIndex(index, "SetWeight")) return;
  // Clamping lets NaN through, and it would then spread into every vertex the shape moves.
  if (std::isnan(weight)) {
    Log::Warning("blend-shape mesh on " + Name() + ": SetWeight " + std::to_string(index) +
                 " to NaN is refused");
    return;
  }
  float& w = m_Weights[static_cast<std::size_t>(index)];
  const float clamped = std::clamp(weight, 0.f, kMaxWeight);
  // Compared after clamping: setting 250 on a shape already at 100 changes nothing and costs no
  // rebuild.
  if (w != clamped) m_DeformedStale = true;
  w = clamped;
}

const std::string& BlendShapeMesh::ShapeName(int index) const {
  static const std::string unnamed;
  if (index < 0 || static_cast<std::size_t>(index) >= m_Names.size()) return unnamed;
  return m_Names[static_cast<std::size_t>(index)];
}

int BlendShapeMesh::FindShape(std::string_view name) const {
  // When several shapes share a name, the lowest index wins.
  const auto found = std::find(m_Names.begin(), m_Names.end(), name);
  return found == m_Names.end() ? -1 : static_cast<int>(found - m_Names.begin());
}

void BlendShapeMesh::SetBaseMesh(PrimitiveShape shape) {
  PrimitiveMesh mesh = PrimitiveMesh::Build(shape);
  m_HasBase = true;
  m_BaseShape = shape;
  m_Base = std::move(mesh.vertices);
  m_Indices = std::move(mesh.indices);
  // Offsets are matched to base vertices by index, so old ones would move the wrong vertices or
  // run past the end. An empty list makes the shape move nothing.
  for (auto& o : m_PositionOffsets)
    o.clear();
  for (auto& o : m_NormalOffsets)
    o.clear();
  m_DeformedStale = true;
}

int BlendShapeMesh::AddShape(std::string name, const ShapeOffset& offset) {
  // Names stay one per shape: shapes counted but not named get empty ones.
  m_Names.resize(m_Weights.size());
  m_Names.push_back(std::move(name));
  // All per-shape lists grow before SetShapeOffsets runs, because its index check counts the
  // weights and it writes into the new offset entries.
  m_Weights.push_back(0.f);
  m_PositionOffsets.emplace_back();
  m_NormalOffsets.emplace_back();
  const int index = ShapeCount() - 1;
  SetShapeOffsets(index, offset);
  return index;
}

void BlendShapeMesh::SetShapeOffsets(int index, const ShapeOffset& offset) {
  if (!CheckIndex(index, "SetShapeOffsets")) return;
  const auto i = static_cast<std::size_t>(index);
  if (!m_HasBase) {
    Log::Warning("blend-shape mesh on " + Name() + ": shape " + std::to_string(index) +
                 " has no base mesh to move (give the base first)");
    return;
  }
  Evaluate(offset, m_PositionOffsets[i], m_NormalOffsets[i]);
  m_DeformedStale = true;
}

bool BlendShapeMesh::HasOffsets(int index) const {
  return index >= 0 && index < ShapeCount() &&
         !m_PositionOffsets[static_cast<std::size_t>(index)].empty();
}

// Finds the welded points, asks the function for one offset per point, copies it to the point's
// other vertices, then takes the change in surface normals. It overwrites both output lists, one
// entry per base vertex.
void BlendShapeMesh::Evaluate(const ShapeOffset& offset, std::vector<glm::vec3>& positions,
                              std::vector<glm::vec3>& normals) const {
  const std::size_t n = m_Base.size();
  std::map<WeldKey, int> points;
  // For each vertex, the lowest index with the same key, since emplace keeps the entry already
  // there: if vertices 0 and 7 weld, both hold 0.
  std::vector<int> point(n);
  for (std::size_t v = 0; v < n; ++v)
    point[v] = points.emplace(Weld(m_Base[v]), static_cast<int>(v)).first->second;

  std::vector<glm::vec3> base(n), moved(n);
  positions.assign(n, glm::vec3{0.f});
  for (std::size_t v = 0; v < n; ++v) {
    base[v] = m_Base[v].position;
    // One evaluation per surface point, so a seam never tears open.
    if (point[v] == static_cast<int>(v))
      positions[v] = offset(m_Base[v].position, m_Base[v].normal);
  }
  // The vertex copied from points to itself, so its offset is final whatever the loop order.
  for (std::size_t v = 0; v < n; ++v) {
    positions[v] = positions[static_cast<std::size_t>(point[v])];
    moved[v] = base[v] + positions[v];
  }
  // The moved surface's normals less the base surface's, both from the triangles: a shape that
  // moves nothing changes no normal.
  const std::vector<glm::vec3> before = SurfaceNormals(m_Base, m_Indices, base, point);
  const std::vector<glm::vec3> after = SurfaceNormals(m_Base, m_Indices, moved, point);
  normals.resize(n);
  for (std::size_t v = 0; v < n; ++v)
    normals[v] = after[v] - before[v];
}

const std::vector<MeshVertex>& BlendShapeMesh::DeformedVertices() const {
  if (!m_DeformedStale) return m_Deformed;
  // Cleared here so that a mesh without a base also returns early next time; SetBaseMesh marks it
  // stale again.
  m_DeformedStale = false;
  m_Deformed.assign(m_Base.begin(), m_Base.end());
  if (m_Deformed.empty()) return m_Deformed;
  bool moved = false;
  for (std::size_t s = 0; s < m_Weights.size(); ++s) {
    // Weight 50 gives 0.5, so an offset of 0.2 moves the vertex by 0.1. Shapes add up, and each
    // starts from base data, so their order has no meaning.
    const float w = m_Weights[s] / kMaxWeight;
    if (w <= 0.f || m_PositionOffsets[s].empty()) continue;
    moved = true;
    const std::vector<glm::vec3>& dp = m_PositionOffsets[s];
    const std::vector<glm::vec3>& dn = m_NormalOffsets[s];
    for (std::size_t v = 0; v < m_Deformed.size(); ++v) {
      m_Deformed[v].position += dp[v] * w;
      m_Deformed[v].normal += dn[v] * w;
    }
  }
  // Adding offsets changes the normals' length, so they are made unit again; one that has nearly
  // cancelled out is left as it is rather than divided by almost zero. With no active shape the
  // base normals pass through untouched.
  if (moved) {
    for (MeshVertex& v : m_Deformed) {
      const float length = glm::length(v.normal);
      if (length > 1e-6f) v.normal /= length;
    }
  }
  return m_Deformed;
}

}  // namespace engine
