// A mesh's blend-shape weights as data: game code sets them (a face's mouth open, a chest's
// breath), the renderer reads them when it draws the mesh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class BlendShapeMesh : public Component {
 public:
  static constexpr float kMaxWeight = 100.f;

  // `shapeCount` unnamed shapes (a negative count counts as 0), or one shape per name.
  explicit BlendShapeMesh(int shapeCount);
  explicit BlendShapeMesh(std::vector<std::string> shapeNames);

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

 private:
  bool CheckIndex(int index, const char* call) const;

  std::vector<float> m_Weights;
  std::vector<std::string> m_Names;  // empty, or one per shape
};

}  // namespace engine
