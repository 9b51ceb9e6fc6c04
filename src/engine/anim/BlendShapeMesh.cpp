#include "engine/anim/BlendShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

BlendShapeMesh::BlendShapeMesh(int shapeCount)
    : m_Weights(static_cast<std::size_t>(std::max(0, shapeCount)), 0.f) {}

BlendShapeMesh::BlendShapeMesh(std::vector<std::string> shapeNames)
    : m_Weights(shapeNames.size(), 0.f), m_Names(std::move(shapeNames)) {}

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
  if (std::isnan(weight)) {
    Log::Warning("blend-shape mesh on " + Name() + ": SetWeight " + std::to_string(index) +
                 " to NaN is refused");
    return;
  }
  m_Weights[static_cast<std::size_t>(index)] = std::clamp(weight, 0.f, kMaxWeight);
}

const std::string& BlendShapeMesh::ShapeName(int index) const {
  static const std::string unnamed;
  if (index < 0 || static_cast<std::size_t>(index) >= m_Names.size()) return unnamed;
  return m_Names[static_cast<std::size_t>(index)];
}

int BlendShapeMesh::FindShape(std::string_view name) const {
  const auto found = std::find(m_Names.begin(), m_Names.end(), name);
  return found == m_Names.end() ? -1 : static_cast<int>(found - m_Names.begin());
}

}  // namespace engine
