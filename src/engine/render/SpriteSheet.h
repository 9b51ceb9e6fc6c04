// The UI's sprites, drawn by our own code at start-up into one RGBA sheet (white shapes with soft
// edges, tinted by each image's colour). Unknown names draw as the plain white square.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class SpriteSheet {
 public:
  static constexpr int kCellPixels = 128;
  static constexpr int kColumns = 4;
  static constexpr int kSide = kCellPixels * kColumns;  // the sheet is kSide x kSide
  // "" is the plain white square; the order is the cells' order on the sheet.
  static constexpr std::array<std::string_view, 8> kNames = {
      "", "circle", "rounded_panel", "hand", "star", "check", "coin", "heart"};

  // Where a sprite's 0..1 uv square lands on the sheet: texel centres at the cell's edges, so
  // bilinear filtering never reads the next cell.
  struct Cell {
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    glm::vec2 ToSheet(glm::vec2 uv) const { return uvMin + (uvMax - uvMin) * uv; }
  };

  SpriteSheet();

  // Known(name) false means the white square is drawn instead.
  static bool Known(std::string_view name);
  const Cell& Find(std::string_view name) const;

  // RGBA8 rows, the bottom row first (GL's texture order; uv 0, 0 is the bottom left).
  const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }

 private:
  std::vector<std::uint8_t> m_Pixels;
  std::array<Cell, kNames.size()> m_Cells;
};

}  // namespace engine
