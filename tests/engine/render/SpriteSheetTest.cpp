// The generated sprites: each is its shape (solid inside, clear outside) in its own cell, and
// unknown names fall back to the plain square.
#include <gtest/gtest.h>

#include "engine/render/SpriteSheet.h"

namespace {

using engine::SpriteSheet;

// Alpha at a point of a sprite's 0..1 square.
int AlphaAt(const SpriteSheet& sheet, std::string_view name, glm::vec2 uv) {
  const glm::vec2 p = sheet.Find(name).ToSheet(uv) * static_cast<float>(SpriteSheet::kSide);
  const std::size_t i =
      (static_cast<std::size_t>(p.y) * SpriteSheet::kSide + static_cast<std::size_t>(p.x)) * 4;
  return sheet.Pixels()[i + 3];
}

TEST(SpriteSheetTest, ShapesAreSolidInsideAndClearOutside) {
  const SpriteSheet sheet;
  struct Case {
    const char* name;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  const Case cases[] = {
      {"circle", {0.5f, 0.5f}, {0.03f, 0.03f}}, {"rounded_panel", {0.05f, 0.5f}, {0.01f, 0.01f}},
      {"star", {0.5f, 0.85f}, {0.5f, 0.1f}},  // the top point; the notch between the lower two
      {"check", {0.39f, 0.26f}, {0.2f, 0.8f}},  {"coin", {0.5f, 0.5f}, {0.97f, 0.97f}},
      {"heart", {0.27f, 0.65f}, {0.5f, 0.92f}},  // a lobe; the dip between the lobes
      {"hand", {0.45f, 0.3f}, {0.05f, 0.95f}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlphaAt(sheet, c.name, c.inside), 255) << c.name;
    EXPECT_EQ(AlphaAt(sheet, c.name, c.outside), 0) << c.name;
  }
  // The plain square is solid to its very corners.
  EXPECT_EQ(AlphaAt(sheet, "", {0.f, 0.f}), 255);
  EXPECT_EQ(AlphaAt(sheet, "", {1.f, 1.f}), 255);
}

TEST(SpriteSheetTest, UnknownNamesUseThePlainSquareAndCellsDoNotOverlap) {
  const SpriteSheet sheet;
  EXPECT_FALSE(SpriteSheet::Known("bandage"));
  EXPECT_TRUE(SpriteSheet::Known("heart"));
  EXPECT_EQ(sheet.Find("bandage").uvMin, sheet.Find("").uvMin);
  for (std::size_t i = 0; i < SpriteSheet::kNames.size(); ++i) {
    for (std::size_t j = i + 1; j < SpriteSheet::kNames.size(); ++j) {
      const auto& a = sheet.Find(SpriteSheet::kNames[i]);
      const auto& b = sheet.Find(SpriteSheet::kNames[j]);
      const bool apart = a.uvMax.x < b.uvMin.x || b.uvMax.x < a.uvMin.x || a.uvMax.y < b.uvMin.y ||
                         b.uvMax.y < a.uvMin.y;
      EXPECT_TRUE(apart) << SpriteSheet::kNames[i] << " and " << SpriteSheet::kNames[j];
    }
  }
}

}  // namespace
