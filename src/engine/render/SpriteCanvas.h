// The pixels of one sprite while it is drawn: shapes given by signed distances are painted over
// each other, each with a one-texel soft edge (its coverage), in straight-alpha colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"

namespace engine {

class SpriteCanvas {
 public:
  // width x height pixels, all clear.
  SpriteCanvas(int width, int height);

  // Drawing space: y runs from -1 at the bottom edge to 1 at the top, x in the same unit from
  // -HalfWidth() to HalfWidth(), so a circle stays round on a sprite that is not square.
  float HalfWidth() const { return static_cast<float>(m_Width) / static_cast<float>(m_Height); }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }

  // Paints `colour` over what is there where distance(p) < 0. Alpha below 1 paints translucently.
  template <class Distance>
  void Fill(Distance&& distance, const Color& colour) {
    ForEachPixel(distance, [&](glm::vec4& px, float coverage) { Over(px, colour, coverage); });
  }
  // Clears what is there where distance(p) < 0 (holes: a keyhole, a ring's middle).
  template <class Distance>
  void Erase(Distance&& distance) {
    ForEachPixel(distance, [](glm::vec4& px, float coverage) { px.a *= 1.f - coverage; });
  }

  // RGBA at pixel x, y (bottom row 0), 0..1.
  const glm::vec4& At(int x, int y) const { return m_Pixels[Index(x, y)]; }
  // Puts a straight-alpha colour at pixel x, y, whatever was there (pictures copied in whole).
  void Set(int x, int y, const glm::vec4& rgba) { m_Pixels[Index(x, y)] = rgba; }
  // Copies the pixels as RGBA8 into `sheet` (`sheetWidth` pixels a row, bottom row first) with
  // this sprite's bottom left at x0, y0.
  void CopyInto(std::vector<std::uint8_t>& sheet, int sheetWidth, int x0, int y0) const;

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_Width + x; }
  glm::vec2 PointOf(int x, int y) const;
  static void Over(glm::vec4& px, const Color& colour, float coverage);

  // Distances change by at most the distance moved, so a block of pixels whose centre lies
  // further from the edge than the block's half diagonal is wholly inside or wholly outside: it is
  // painted (or left) without asking the shape about each pixel.
  template <class Distance, class Paint>
  void ForEachPixel(Distance& distance, Paint&& paint) {
    constexpr int kBlock = 8;
    const float texelsPerUnit = 0.5f * static_cast<float>(m_Height);
    const float blockReach = (kBlock * 0.7072f + 1.f) / texelsPerUnit;
    for (int by = 0; by < m_Height; by += kBlock) {
      for (int bx = 0; bx < m_Width; bx += kBlock) {
        const int ex = std::min(bx + kBlock, m_Width), ey = std::min(by + kBlock, m_Height);
        const float centre = distance(PointOf(bx, by) + 0.5f * (kBlock - 1) / texelsPerUnit);
        const bool outside = centre > blockReach, inside = centre < -blockReach;
        for (int y = by; y < ey; ++y) {
          for (int x = bx; x < ex; ++x) {
            float coverage = inside ? 1.f : 0.f;
            if (!inside && !outside) {
              coverage = std::clamp(0.5f - distance(PointOf(x, y)) * texelsPerUnit, 0.f, 1.f);
            }
            paint(m_Pixels[Index(x, y)], coverage);
          }
        }
      }
    }
  }

  int m_Width;
  int m_Height;
  std::vector<glm::vec4> m_Pixels;  // straight alpha
};

}  // namespace engine
