/*
 * Clears a transform's children and averages positions, for scene code that handles groups of
 * objects.
 */
#include "utils/TransformExtensions.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

void TransformExtensions::ClearChildren(engine::Transform& t) {
  for (engine::SceneObject* child : t.Object().Children())
    engine::Destroy(*child);
}

glm::vec3 TransformExtensions::Centroid(std::span<const glm::vec3> positions) {
  // Without this the division below would be 0 / 0, a vector of NaN.
  if (positions.empty()) {
    engine::Log::Warning("Centroid of no positions: zero");
    return glm::vec3(0.f);
  }
  glm::vec3 sum(0.f);
  for (const glm::vec3& p : positions)
    sum += p;
  return sum / static_cast<float>(positions.size());
}
