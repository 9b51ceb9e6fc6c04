// Helpers on scene objects' poses.
#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

class TransformExtensions {
 public:
  // Requests the destruction of every child's object; they go at the end of the frame, so every
  // child present at the call goes.
  static void ClearChildren(engine::Transform& t);
  // The mean of the positions. An empty list has none: zero, with a warning in the log.
  static glm::vec3 Centroid(std::span<const glm::vec3> positions);
};
