// Signed distances to flat shapes, the building blocks of the generated sprites: negative inside,
// positive outside, in the units of the point (a sprite's drawing space). Combine them with
// std::min (union), std::max (intersection) and Cut (difference).
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::sdf {

inline float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  return std::sqrt(dx * dx + dy * dy) - radius;
}

// An axis-aligned box of half size `half` with its corners rounded by `radius`.
inline float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A stroke from a to b with round ends, `radius` thick on each side.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const float pax = p.x - a.x, pay = p.y - a.y, bax = b.x - a.x, bay = b.y - a.y;
  const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.f, 1.f);
  const float dx = pax - bax * h, dy = pay - bay * h;
  return std::sqrt(dx * dx + dy * dy) - radius;
}

// An ellipse of half axes `half`. Not an exact distance (it is scaled by the shorter axis), which
// is close enough for a soft edge on the small features it draws.
inline float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
  return (glm::length((p - centre) / half) - 1.f) * std::min(half.x, half.y);
}

// A closed polygon, its corners in order either way round (even-odd rule inside).
inline float Polygon(glm::vec2 p, std::span<const glm::vec2> corners) {
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const glm::vec2 a = corners[j], b = corners[i];
    d = std::min(d, Segment(p, a, b, 0.f));
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
      inside = !inside;
    }
  }
  return inside ? -d : d;
}

// Part of a circle's outline, `halfWidth` thick each side with round ends, from `fromDegrees`
// counter-clockwise to `toDegrees` (0 is +x, y up).
inline float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromDegrees, float toDegrees,
                 float halfWidth) {
  constexpr float kToRadians = 0.017453292f;
  const glm::vec2 q = p - centre;
  float angle = std::atan2(q.y, q.x) / kToRadians - fromDegrees;
  angle -= 360.f * std::floor(angle / 360.f);  // 0..360 from the start
  if (angle <= toDegrees - fromDegrees) return std::abs(glm::length(q) - radius) - halfWidth;
  const auto end = [&](float degrees) {
    const float a = degrees * kToRadians;
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
  };
  return std::min(glm::length(p - end(fromDegrees)), glm::length(p - end(toDegrees))) - halfWidth;
}

// The outline of a shape at distance d, `halfWidth` thick each side of its edge.
inline float Outline(float d, float halfWidth) {
  return std::abs(d) - halfWidth;
}

// Shape a with shape b taken out of it.
inline float Cut(float a, float b) {
  return std::max(a, -b);
}

}  // namespace engine::sdf
