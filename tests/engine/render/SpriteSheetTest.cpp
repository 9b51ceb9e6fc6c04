// The generated sprites: each is its shape (solid inside, clear outside) in its own cell, the
// tinted ones carry no colour of their own, and unknown names fall back to the plain square. With
// FIRSTAID_SPRITE_PREVIEW=<file.png> the drawing test also saves every sprite as the game draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "RenderFixture.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"

namespace {

using engine::SpriteSheet;

const SpriteSheet& Sheet() {
  static const SpriteSheet sheet;
  return sheet;
}

// The whole sheet, every sprite drawn.
const std::vector<std::uint8_t>& SheetPixels() {
  static const std::vector<std::uint8_t> pixels = Sheet().DrawAll();
  return pixels;
}

// RGBA at a point of a sprite's 0..1 square.
std::array<int, 4> PixelAt(std::string_view name, glm::vec2 uv) {
  const glm::vec2 p = Sheet().Find(name).ToSheet(uv) * static_cast<float>(SpriteSheet::kSide);
  const std::size_t i =
      (static_cast<std::size_t>(p.y) * SpriteSheet::kSide + static_cast<std::size_t>(p.x)) * 4;
  const auto& px = SheetPixels();
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

int AlphaAt(std::string_view name, glm::vec2 uv) {
  return PixelAt(name, uv)[3];
}

// The sprite's texels: x, y, w, h on the sheet.
glm::ivec4 TexelsOf(std::string_view name) {
  const SpriteSheet::Cell& c = Sheet().Find(name);
  const glm::ivec2 low = glm::ivec2(c.uvMin * float(SpriteSheet::kSide));
  const glm::ivec2 high = glm::ivec2(c.uvMax * float(SpriteSheet::kSide)) + 1;
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(SpriteSheetTest, ShapesAreSolidInsideAndClearOutside) {
  struct Case {
    const char* name;
    glm::vec2 inside;
    glm::vec2 outside;
  };
  const Case cases[] = {
      {"circle", {0.5f, 0.5f}, {0.03f, 0.03f}},
      {"ring", {0.5f, 0.05f}, {0.5f, 0.5f}},  // the band; the hole
      {"rounded_panel", {0.05f, 0.5f}, {0.01f, 0.01f}},
      {"rounded_button", {0.03f, 0.5f}, {0.01f, 0.05f}},
      {"star", {0.5f, 0.85f}, {0.5f, 0.1f}},  // the top point; the notch between the lower two
      {"star_outline", {0.5f, 0.92f}, {0.5f, 0.5f}},
      {"check", {0.39f, 0.26f}, {0.2f, 0.8f}},
      {"cross", {0.5f, 0.5f}, {0.5f, 0.15f}},
      {"plus", {0.5f, 0.1f}, {0.15f, 0.15f}},
      {"heart", {0.27f, 0.65f}, {0.5f, 0.92f}},  // a lobe; the dip between the lobes
      {"hand", {0.4f, 0.8f}, {0.75f, 0.8f}},     // the raised finger; beside it
      {"arrow", {0.85f, 0.5f}, {0.85f, 0.2f}},   // the point; below it
      {"padlock", {0.2f, 0.3f}, {0.5f, 0.3f}},   // the body; the keyhole
      {"lungs", {0.2f, 0.4f}, {0.5f, 0.1f}},     // a lobe; the gap below the windpipe
      {"coin", {0.5f, 0.5f}, {0.97f, 0.97f}},
      {"emoji_happy", {0.5f, 0.9f}, {0.03f, 0.03f}},
      {"gauge_frame", {0.5f, 0.01f + 0.02f}, {0.01f, 0.01f}},
      {"gauge_fill", {0.5f, 0.04f}, {0.02f, 0.01f}},  // reaches down; not the corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AlphaAt(c.name, c.inside), 255) << c.name;
    EXPECT_EQ(AlphaAt(c.name, c.outside), 0) << c.name;
  }
  // The plain square is solid to its very corners; the frame's inside is a faint well.
  EXPECT_EQ(AlphaAt("", {0.f, 0.f}), 255);
  EXPECT_EQ(AlphaAt("", {1.f, 1.f}), 255);
  EXPECT_NEAR(AlphaAt("gauge_frame", {0.5f, 0.5f}), 56, 2);
}

// Every sprite has a place of its own of the size its aspect says, covers a fair part of it and
// leaves its border clear (the plain square aside), so filtering never bleeds between sprites.
TEST(SpriteSheetTest, EverySpriteHasItsOwnClearBorderedCell) {
  const std::vector<std::string_view> names = SpriteSheet::Names();
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  std::vector<bool> owner(static_cast<std::size_t>(SpriteSheet::kSide) * SpriteSheet::kSide);
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    const glm::ivec4 t = TexelsOf(name);
    EXPECT_EQ(t.z % SpriteSheet::kCellPixels, 0);
    EXPECT_FLOAT_EQ(float(t.z) / float(t.w), SpriteSheet::Aspect(name));
    int covered = 0, border = 0;
    for (int y = t.y; y < t.y + t.w; ++y) {
      for (int x = t.x; x < t.x + t.z; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * SpriteSheet::kSide + x;
        EXPECT_FALSE(owner[i]) << "overlaps at " << x << ", " << y;
        owner[i] = true;
        const int alpha = SheetPixels()[i * 4 + 3];
        covered += alpha > 128;
        const bool edge = x < t.x + 2 || y < t.y + 2 || x >= t.x + t.z - 2 || y >= t.y + t.w - 2;
        if (edge && alpha > 0) ++border;
      }
    }
    EXPECT_GT(covered, t.z * t.w / 10);
    if (!name.empty()) {
      EXPECT_EQ(border, 0);
    }
  }
}

// A tinted sprite shows exactly the image's colour (white and greys only); the coin and the faces
// bring colours of their own.
TEST(SpriteSheetTest, TintedSpritesAreGreyAndColouredOnesAreNot) {
  for (const engine::SpriteArt& art : engine::AllSpriteArt()) {
    SCOPED_TRACE(std::string(art.name));
    const glm::ivec4 t = TexelsOf(art.name);
    int coloured = 0;
    for (int y = t.y; y < t.y + t.w; ++y) {
      for (int x = t.x; x < t.x + t.z; ++x) {
        const std::uint8_t* px =
            &SheetPixels()[(static_cast<std::size_t>(y) * SpriteSheet::kSide + x) * 4];
        if (px[3] > 0 && (px[0] != px[1] || px[1] != px[2])) ++coloured;
      }
    }
    if (art.tinted) {
      EXPECT_EQ(coloured, 0);
    } else {
      EXPECT_GT(coloured, t.z * t.w / 4);
    }
  }
  // The emoji's features are dark on the yellow face.
  const auto face = PixelAt("emoji_happy", {0.5f, 0.85f});
  const auto eye = PixelAt("emoji_happy", {0.35f, 0.61f});
  EXPECT_GT(face[0] + face[1], eye[0] + eye[1] + 200);
}

// Sprites are drawn when first used or drawn ahead, each once, and land where the whole sheet
// has them.
TEST(SpriteSheetTest, EachSpriteIsDrawnOnceWhetherUsedOrDrawnAhead) {
  SpriteSheet sheet;
  EXPECT_TRUE(sheet.Drawn().empty());
  sheet.Use("star");
  sheet.Use("star");
  sheet.Use("bandage");  // unknown: the square
  ASSERT_EQ(sheet.Drawn().size(), 2u);
  std::vector<SpriteSheet::Picture> pictures = sheet.Drawn();
  sheet.TakeDrawn();
  while (sheet.DrawNext()) {
  }
  pictures.insert(pictures.end(), sheet.Drawn().begin(), sheet.Drawn().end());
  sheet.TakeDrawn();
  sheet.Use("");
  sheet.Use("coin");
  EXPECT_TRUE(sheet.Drawn().empty());
  EXPECT_EQ(pictures.size(), SpriteSheet::Names().size());
  std::set<std::pair<int, int>> places;
  for (const SpriteSheet::Picture& p : pictures) {
    EXPECT_TRUE(places.insert({p.low.x, p.low.y}).second) << "drawn twice at " << p.low.x;
    for (int y = 0; y < p.size.y; y += 17) {
      for (int x = 0; x < p.size.x; x += 13) {
        const std::size_t at = (static_cast<std::size_t>(y) * p.size.x + x) * 4;
        const std::size_t onSheet =
            ((static_cast<std::size_t>(p.low.y) + y) * SpriteSheet::kSide + p.low.x + x) * 4;
        ASSERT_EQ(p.rgba[at + 3], SheetPixels()[onSheet + 3]) << p.low.x << ", " << p.low.y;
      }
    }
  }
}

TEST(SpriteSheetTest, UnknownNamesUseThePlainSquare) {
  EXPECT_FALSE(SpriteSheet::Known("bandage"));
  EXPECT_TRUE(SpriteSheet::Known("emoji_startled"));
  EXPECT_EQ(Sheet().Find("bandage").uvMin, Sheet().Find("").uvMin);
  EXPECT_EQ(SpriteSheet::Aspect("bandage"), 1.f);
  EXPECT_EQ(SpriteSheet::Aspect("gauge_frame"), 0.5f);
  EXPECT_EQ(SpriteSheet::Aspect("rounded_button"), 2.f);
}

// Every sprite drawn through the renderer, in white over a dark half and tinted over a light half;
// each leaves its mark inside its own box.
struct SpritePreviewTest : render_test::RenderFixture {};

TEST_F(SpritePreviewTest, EverySpriteDrawsInsideItsBox) {
  size = {1080, 1920};
  RENDER_TEST_NEEDS_CONTEXT();
  const std::vector<std::string_view> names = SpriteSheet::Names();
  constexpr int kPerRow = 5;
  constexpr float kBox = 190.f;  // reference units; the screen is 1:1 with them here
  const engine::Color dark = engine::Color::FromBytes(44, 52, 72);
  const engine::Color light = engine::Color::FromBytes(236, 232, 222);
  const engine::Color tint = engine::Color::FromBytes(229, 57, 53);
  std::vector<engine::Rect> boxes;
  MakeSceneHost([&](engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const auto add = [&](std::string_view sprite, glm::vec2 centre, glm::vec2 extent,
                         engine::Color colour) {
      engine::SceneObject& o = scene.CreateObject(std::string(sprite), &canvas);
      auto& rect = o.AddComponent<engine::LayoutRectangle>();
      rect.anchorMin = rect.anchorMax = glm::vec2(0.f);
      rect.anchoredPosition = centre;
      rect.size = extent;
      auto& image = o.AddComponent<engine::Image>();
      image.sprite = std::string(sprite);
      image.color = colour;
      image.preserveAspect = !sprite.empty();
      image.spriteAspect = SpriteSheet::Aspect(sprite);
      return &image;
    };
    add("", {540.f, 1440.f}, {1080.f, 960.f}, dark);
    add("", {540.f, 480.f}, {1080.f, 960.f}, light);
    for (std::size_t i = 1; i < names.size(); ++i) {
      const int column = static_cast<int>(i - 1) % kPerRow;
      const int row = static_cast<int>(i - 1) / kPerRow;
      const glm::vec2 at{75.f + kBox * (column + 0.5f), 1915.f - kBox * (row + 0.5f)};
      const glm::vec2 extent{kBox - 20.f};
      boxes.push_back(add(names[i], at, extent, engine::Color::White())->FittedRect(size));
      const bool tinted = engine::AllSpriteArt()[i].tinted;
      add(names[i], at - glm::vec2(0.f, 960.f), extent, tinted ? tint : engine::Color::White());
    }
  });
  Draw();
  if (const char* file = std::getenv("FIRSTAID_SPRITE_PREVIEW")) {
    EXPECT_TRUE(renderer->CapturePng(file, size));
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(std::string(names[i + 1]));
    const engine::Rect& r = boxes[i];
    int marked = 0;
    for (int y = int(r.y); y < int(r.y + r.height); y += 2)
      for (int x = int(r.x); x < int(r.x + r.width); x += 2)
        marked += At(x, y)[0] > 120;  // far from the dark background's red
    EXPECT_GT(marked, 200);
  }
}

}  // namespace
