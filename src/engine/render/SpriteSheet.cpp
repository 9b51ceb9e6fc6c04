// Each sprite is a signed distance function over its cell (x, y in -1..1, y up), turned into
// alpha with a one-texel soft edge, plus a shade for inner detail (the coin's rim).
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct Sample {
  float distance;     // negative inside, in half-cell units
  float shade = 1.f;  // grey level of the white
};

float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - radius;
}

// Distance to a closed polygon's outline, negative inside (even-odd rule).
template <std::size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
  float d = 1e9f;
  bool inside = false;
  for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
    d = std::min(d, Segment(p, v[j], v[i], 0.f));
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      inside = !inside;
    }
  }
  return inside ? -d : d;
}

std::array<glm::vec2, 10> StarPoints() {
  std::array<glm::vec2, 10> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;  // from straight up
    const float r = (i % 2 == 0) ? 0.98f : 0.42f;
    points[i] = {r * std::cos(angle), r * std::sin(angle) - 0.06f};
  }
  return points;
}

Sample Shape(std::size_t index, glm::vec2 p) {
  switch (index) {
    case 0:  // plain white: inside everywhere
      return {-1.f};
    case 1:
      return {Circle(p, {0.f, 0.f}, 0.96f)};
    case 2:
      return {RoundedBox(p, {0.f, 0.f}, {0.96f, 0.96f}, 0.35f)};
    case 3: {  // an open hand: palm, four fingers, thumb
      float d = RoundedBox(p, {-0.05f, -0.42f}, {0.46f, 0.42f}, 0.18f);
      const float xs[] = {-0.4f, -0.15f, 0.1f, 0.35f};
      const float tops[] = {0.45f, 0.72f, 0.68f, 0.42f};
      for (int i = 0; i < 4; ++i)
        d = std::min(d, Segment(p, {xs[i], -0.3f}, {xs[i], tops[i]}, 0.11f));
      d = std::min(d, Segment(p, {0.3f, -0.5f}, {0.78f, -0.05f}, 0.13f));
      return {d};
    }
    case 4: {
      static const std::array<glm::vec2, 10> star = StarPoints();
      return {Polygon(p, star)};
    }
    case 5:
      return {std::min(Segment(p, {-0.68f, 0.02f}, {-0.22f, -0.48f}, 0.16f),
                       Segment(p, {-0.22f, -0.48f}, {0.72f, 0.62f}, 0.16f))};
    case 6: {  // a coin: a disc with a darker rim line inside the edge
      const float r = glm::length(p);
      const float shade = (r > 0.72f && r < 0.8f) ? 0.78f : (r < 0.72f ? 0.94f : 1.f);
      return {r - 0.96f, shade};
    }
    case 7: {
      const std::array<glm::vec2, 3> tip = {glm::vec2{-0.9f, 0.2f}, glm::vec2{0.f, -0.9f},
                                            glm::vec2{0.9f, 0.2f}};
      const float d = std::min(
          {Circle(p, {-0.46f, 0.3f}, 0.48f), Circle(p, {0.46f, 0.3f}, 0.48f), Polygon(p, tip)});
      return {d};
    }
    default:
      return {-1.f};
  }
}

}  // namespace

SpriteSheet::SpriteSheet() : m_Pixels(static_cast<std::size_t>(kSide) * kSide * 4, 0) {
  const float texel = 1.f / kSide;
  for (std::size_t index = 0; index < kNames.size(); ++index) {
    const int cellX = static_cast<int>(index) % kColumns * kCellPixels;
    const int cellY = static_cast<int>(index) / kColumns * kCellPixels;
    m_Cells[index] = {{(cellX + 0.5f) * texel, (cellY + 0.5f) * texel},
                      {(cellX + kCellPixels - 0.5f) * texel, (cellY + kCellPixels - 0.5f) * texel}};
    for (int y = 0; y < kCellPixels; ++y) {
      for (int x = 0; x < kCellPixels; ++x) {
        const glm::vec2 p{(x + 0.5f) / kCellPixels * 2.f - 1.f,
                          (y + 0.5f) / kCellPixels * 2.f - 1.f};
        const Sample s = Shape(index, p);
        // Half-cell units to texels: one texel of soft edge.
        const float alpha = std::clamp(0.5f - s.distance * (kCellPixels * 0.5f), 0.f, 1.f);
        const auto grey = static_cast<std::uint8_t>(std::lround(s.shade * 255.f));
        std::uint8_t* px =
            &m_Pixels[((static_cast<std::size_t>(cellY + y) * kSide) + cellX + x) * 4];
        px[0] = px[1] = px[2] = grey;
        px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.f));
      }
    }
  }
}

bool SpriteSheet::Known(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

const SpriteSheet::Cell& SpriteSheet::Find(std::string_view name) const {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return m_Cells[i];
  }
  return m_Cells[0];
}

}  // namespace engine
