// The UI font in a one-channel atlas (ASCII and Latin-1, plus U+FFFD for everything else), and
// the glyph quads of a line of text laid out with the same advances and kerning that engine::Font
// measures with, so drawn text fills the label's text rect. Each glyph is rasterised the first
// time a line uses it; the atlas says which rows changed, for whoever holds its texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Utf8.h"

namespace engine {

struct GlyphQuad {
  glm::vec2 min;  // pixels from the pen origin at the baseline, y up
  glm::vec2 max;
  glm::vec2 uvMin;  // atlas uv at min (v runs down the atlas: uvMin.y is the glyph's bottom)
  glm::vec2 uvMax;
};

class FontAtlas {
 public:
  static constexpr int kSide = 2048;       // atlas pixels, square
  static constexpr float kAtlasEm = 64.f;  // em size the glyphs are rasterised at, pixels

  // Null with one error line when the font cannot be read or the atlas started.
  static std::unique_ptr<FontAtlas> Load(const std::string& path);
  ~FontAtlas();

  // kSide x kSide coverage bytes, top row first (as uploaded: v = 0 is that top row). Rows no
  // glyph has reached yet are clear.
  const std::uint8_t* Pixels() const { return m_Pixels.get(); }

  // The rows of Pixels() that glyphs rasterised since the last TakeChangedRows() wrote, with the
  // clear row around each glyph that filtering at its edge reads: [first, first + count).
  // count 0: nothing changed.
  struct Rows {
    int first = 0;
    int count = 0;
  };
  Rows ChangedRows() const;
  void TakeChangedRows();

  // Em-relative vertical metrics: ascent above the baseline and the whole line height.
  float AscentPerEm() const { return m_Ascent; }
  float LineHeightPerEm() const { return m_LineHeight; }

  // Calls `emit(const GlyphQuad&)` for each visible glyph of one line at em size `em` pixels,
  // pen starting at x = 0. Returns the advance width (as Font::MeasureWidth).
  template <class Emit>
  float Layout(std::string_view utf8, float em, Emit&& emit);

 private:
  FontAtlas() = default;
  struct Data;
  bool Glyph(char32_t cp, float em, float penX, GlyphQuad& out, float& advance);
  float Kerning(char32_t a, char32_t b, float em) const;

  std::unique_ptr<Data> m_Data;
  std::unique_ptr<std::uint8_t[]> m_Pixels;  // cleared by the packer when it starts
  float m_Ascent = 0.f;
  float m_LineHeight = 0.f;
  int m_ChangedBegin = 0;  // rows [begin, end) changed; begin >= end: none
  int m_ChangedEnd = 0;
};

template <class Emit>
float FontAtlas::Layout(std::string_view utf8, float em, Emit&& emit) {
  float pen = 0.f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = engine::NextCodepoint(utf8, i);
    if (previous) pen += Kerning(previous, cp, em);
    GlyphQuad quad;
    float advance = 0.f;
    if (Glyph(cp, em, pen, quad, advance)) emit(quad);
    pen += advance;
    previous = cp;
  }
  return pen;
}

}  // namespace engine
