// A ray in world space: an origin and a unit direction.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // unit length

  glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
