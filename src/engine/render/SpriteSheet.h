// The UI's sprites, drawn by our own code into one RGBA sheet (see SpriteArt for what each looks
// like). Every sprite has its place from the start, but each is drawn only when it is first used,
// so that a start-up draws the few pictures its first frame shows. Images name their sprite;
// unknown names draw as the plain white square.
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

  // One sprite's picture and its place: RGBA8 rows, the bottom row first, `size` pixels, to be
  // put at `low` on the sheet.
  struct Picture {
    glm::ivec2 low{0, 0};
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;
  };

  // Lays every sprite out; draws none.
  SpriteSheet();

  // Every sprite's name; "" is the plain white square.
  static std::vector<std::string_view> Names();
  // Known(name) false means the white square is drawn instead.
  static bool Known(std::string_view name);
  // The sprite's width / height (an image's spriteAspect); 1 for unknown names.
  static float Aspect(std::string_view name);
  // Where the sprite is; its picture may not have been drawn yet (see Use).
  const Cell& Find(std::string_view name) const;

  // Find, and the first time a sprite is used, draws its picture and keeps it in Drawn() until
  // TakeDrawn(): whoever holds the sheet's texture puts those pictures in before it draws.
  const Cell& Use(std::string_view name);
  // Draws the first sprite in sheet order that was never used, as Use would, so that a later
  // first use finds it ready. False when every sprite is drawn already.
  bool DrawNext();
  const std::vector<Picture>& Drawn() const { return m_Drawn; }
  void TakeDrawn() { m_Drawn.clear(); }

  // Every sprite drawn into the whole sheet, RGBA8 rows, the bottom row first (GL's texture
  // order; uv 0, 0 is the bottom left): what the texture holds once every sprite was used.
  std::vector<std::uint8_t> DrawAll() const;

 private:
  std::size_t IndexOf(std::string_view name) const;  // the square's (0) for unknown names
  Picture Draw(std::size_t index) const;

  std::vector<Cell> m_Cells;         // in the order of AllSpriteArt()
  std::vector<glm::ivec2> m_Places;  // each sprite's bottom-left pixel; x < 0: no room
  std::vector<bool> m_Used;
  std::size_t m_NextAhead = 0;  // sprites before it are all drawn
  std::vector<Picture> m_Drawn;
};

}  // namespace engine
