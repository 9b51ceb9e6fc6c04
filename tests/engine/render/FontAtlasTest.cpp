// Drawn text must take exactly the width the layout measured, or labels drift out of their
// boxes: the atlas's layout against engine::Font, kerning and odd bytes included.
#include <gtest/gtest.h>

#include "engine/render/FontAtlas.h"
#include "engine/ui/Font.h"

namespace {

TEST(FontAtlasTest, LayoutWidthMatchesTheMeasuredWidth) {
  auto atlas = engine::FontAtlas::Load(engine::Font::Default().Path());
  if (!atlas) GTEST_SKIP() << "no UI font on this machine";
  engine::Font& font = engine::Font::Default();
  for (const char* text : {"TAP TO PLAY", "AVATAR To Wy", "LEVEL : 12", "caf\xc3\xa9 \xe2\x82\xac",
                           "bad \xff byte", ""}) {
    int glyphs = 0;
    const float width = atlas->Layout(text, 50.f, [&](const engine::GlyphQuad& q) {
      ++glyphs;
      EXPECT_LT(q.min.x, q.max.x);
      EXPECT_LT(q.min.y, q.max.y);
    });
    EXPECT_NEAR(width, font.MeasureWidth(text, 50.f), 0.01f) << text;
    EXPECT_EQ(glyphs > 0, std::string_view(text).find_first_not_of(' ') != std::string_view::npos)
        << text;
  }
  // Kerning is in: "AV" is narrower than "A" and "V" apart.
  EXPECT_LT(atlas->Layout("AV", 50.f, [](const engine::GlyphQuad&) {}),
            atlas->Layout("A", 50.f, [](const engine::GlyphQuad&) {}) +
                atlas->Layout("V", 50.f, [](const engine::GlyphQuad&) {}));
  EXPECT_NEAR(atlas->LineHeightPerEm() * 50.f, font.LineHeight(50.f), 0.01f);
}

}  // namespace
