// The UI's sprites, drawn by our own code at start-up into one RGBA sheet (see SpriteArt for what
// each looks like). Images name their sprite; unknown names draw as the plain white square.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class SpriteSheet {
 public:
  static constexpr int kCellPixels = 128;
  static constexpr int kColumns = 12;                   // and as many rows
  static constexpr int kSide = kCellPixels * kColumns;  // the sheet is kSide x kSide

  // Where a sprite's 0..1 uv square lands on the sheet: texel centres at the sprite's edges, so
  // bilinear filtering never reads the next cell.
  struct Cell {
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    glm::vec2 ToSheet(glm::vec2 uv) const { return uvMin + (uvMax - uvMin) * uv; }
  };

  SpriteSheet();

  // Every sprite's name; "" is the plain white square.
  static std::vector<std::string_view> Names();
  // Known(name) false means the white square is drawn instead.
  static bool Known(std::string_view name);
  // The sprite's width / height (an image's spriteAspect); 1 for unknown names.
  static float Aspect(std::string_view name);
  const Cell& Find(std::string_view name) const;

  // RGBA8 rows, the bottom row first (GL's texture order; uv 0, 0 is the bottom left).
  const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }

 private:
  std::vector<std::uint8_t> m_Pixels;
  std::vector<Cell> m_Cells;  // in the order of AllSpriteArt()
};

}  // namespace engine
