// A mesh whose vertices move by weighted offsets: blend shapes (a chest that swells, a mouth that
// opens). Content gives it a base primitive in a colour and, per shape, an offset for every base
// vertex (worked out once from a function of the vertex's position and normal); game code sets the
// weights, and the renderer draws base + sum of weight / 100 x offset, every frame.
//
// Without a base mesh it is weights only (nothing is drawn), as game code that only reads and
// writes weights needs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class BlendShapeMesh : public Component {
 public:
  static constexpr float kMaxWeight = 100.f;

  // How a shape moves one base vertex at full weight (100): object-space metres, from the
  // vertex's object-space position and unit normal.
  using ShapeOffset = std::function<glm::vec3(glm::vec3 basePosition, glm::vec3 normal)>;

  // `shapeCount` unnamed shapes (a negative count counts as 0), or one shape per name; both
  // without a base mesh and without offsets until they are given.
  explicit BlendShapeMesh(int shapeCount);
  explicit BlendShapeMesh(std::vector<std::string> shapeNames);
  // A drawn mesh with no shapes yet (add them with AddShape).
  BlendShapeMesh(PrimitiveShape base, Material material);

  int ShapeCount() const { return static_cast<int>(m_Weights.size()); }
  // 0 to 100. An index out of range logs a warning and reads 0.
  float GetWeight(int index) const;
  // Clamped to 0..100; NaN is refused. An index out of range logs a warning and does nothing.
  void SetWeight(int index, float weight);
  // Empty for unnamed shapes and for an index out of range.
  const std::string& ShapeName(int index) const;
  // The index of the shape with that name, or -1.
  int FindShape(std::string_view name) const;
  const std::vector<float>& Weights() const { return m_Weights; }

  // --- the mesh ---
  // Sizes and faces as MeshRenderer's primitives; drawn lit and shadowed like them.
  Material material;

  // Makes it drawn, as `shape` at its object's pose. Offsets given before belong to another base
  // and are dropped (the shapes keep their names and weights): give the base first.
  void SetBaseMesh(PrimitiveShape shape);
  bool HasBaseMesh() const { return m_HasBase; }
  PrimitiveShape BaseShape() const { return m_BaseShape; }

  // A new shape of weight 0 moving the base by `offset`; returns its index. Without a base mesh
  // it has no offsets (a warning says so), but still takes its index.
  int AddShape(std::string name, const ShapeOffset& offset);
  // Gives shape `index` (one named or counted at construction) its offsets, replacing any. An
  // index out of range, or no base mesh, logs a warning and does nothing.
  void SetShapeOffsets(int index, const ShapeOffset& offset);
  // True when shape `index` moves its vertices (it has offsets).
  bool HasOffsets(int index) const;

  // The base mesh's vertices under the current weights (empty without a base mesh). Normals
  // follow the shapes too, as blended by the weights. Worked out again only after a weight or a
  // shape changed; the memory is kept, so steady frames allocate nothing.
  const std::vector<MeshVertex>& DeformedVertices() const;

 private:
  bool CheckIndex(int index, const char* call) const;
  // The base vertices moved by `offset` at full weight, as position and normal offsets.
  void Evaluate(const ShapeOffset& offset, std::vector<glm::vec3>& positions,
                std::vector<glm::vec3>& normals) const;

  std::vector<float> m_Weights;
  std::vector<std::string> m_Names;  // empty, or one per shape

  bool m_HasBase = false;
  PrimitiveShape m_BaseShape = PrimitiveShape::Box;
  std::vector<MeshVertex> m_Base;
  std::vector<std::uint16_t> m_Indices;  // the base's triangles (normals of the moved surface)
  // Per shape: one offset per base vertex, or empty (the shape moves nothing).
  std::vector<std::vector<glm::vec3>> m_PositionOffsets;
  std::vector<std::vector<glm::vec3>> m_NormalOffsets;

  mutable std::vector<MeshVertex> m_Deformed;
  mutable bool m_DeformedStale = true;
};

}  // namespace engine
