// An axis-aligned rectangle in screen pixels (origin at the bottom left, y up) or in UI reference
// units: x, y is the bottom-left corner.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Left and bottom edges count as inside, right and top edges do not, so two rectangles that
  // share an edge never both contain a point on it.
  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
