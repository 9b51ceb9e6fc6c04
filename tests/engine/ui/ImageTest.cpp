// What an image shows: horizontal, vertical and radial fills and aspect fitting, in screen pixels
// at three screens.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Image;
using engine::ImageVisiblePart;
using engine::Rect;
using Fill = engine::Image::FillMethod;

// The element is 400 x 200 reference units from 100, 100, anchored at the canvas's bottom left,
// so at every screen its pixels are its reference units times the canvas scale.
struct Screen {
  glm::ivec2 size;
  float scale;
};
// Each scale is the geometric mean of the width and height ratios to the first screen. The tall
// one has ratios 1 and 1.25, and the square root of 1.25 is 1.118034.
constexpr Screen kScreens[] = {{{1080, 1920}, 1.f}, {{540, 960}, 0.5f}, {{1080, 2400}, 1.118034f}};

// For pixel rectangles only: uv rectangles are fractions of the picture and stay the same at every
// screen.
Rect Scaled(const Rect& r, float s) {
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// The position is the element's centre: 300 - 400 / 2 and 200 - 200 / 2 put its bottom left corner
// at 100, 100. The cases of a test share this one image, so each must set every field it depends
// on.
struct ImageTest : ui_test::UiFixture {
  Image& image = MakeElement("Image", nullptr, {300, 200}, {400, 200}).AddComponent<Image>();
};

struct FillCase {
  const char* name;
  Fill method;
  // Read according to the method: the kOrigin values name an edge for the straight fills, the
  // kRadial values a starting side.
  int origin;
  float amount;
  bool clockwise;
  Rect rect;  // reference units
  Rect uv;
  float start, sweep;  // radial only
};

TEST_F(ImageTest, FillAmountClipsOrSweepsAtEveryScreen) {
  // A straight fill cuts the rectangle and its uv by the same share. From the right, 0.25 of 400
  // leaves 100 units starting at 400, with uv from 0.75; y grows upwards, so a half fill from the
  // top starts at 200. A radial fill keeps the whole rectangle and gives angles instead, counted
  // counter-clockwise with the top at 90, the left at 180 and the bottom at 270. Clockwise sweeps
  // are therefore negative: a quarter is -90.
  const FillCase cases[] = {
      {"no fill ignores the amount",
       Fill::None,
       0,
       0.3f,
       true,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       0,
       0},
      {"horizontal from the left",
       Fill::Horizontal,
       Image::kOriginLeft,
       0.25f,
       true,
       {100, 100, 100, 200},
       {0, 0, 0.25f, 1},
       0,
       0},
      {"horizontal from the right",
       Fill::Horizontal,
       Image::kOriginRight,
       0.25f,
       true,
       {400, 100, 100, 200},
       {0.75f, 0, 0.25f, 1},
       0,
       0},
      {"vertical from the bottom",
       Fill::Vertical,
       Image::kOriginBottom,
       0.5f,
       true,
       {100, 100, 400, 100},
       {0, 0, 1, 0.5f},
       0,
       0},
      {"vertical from the top",
       Fill::Vertical,
       Image::kOriginTop,
       0.5f,
       true,
       {100, 200, 400, 100},
       {0, 0.5f, 1, 0.5f},
       0,
       0},
      {"below 0 is empty",
       Fill::Horizontal,
       Image::kOriginLeft,
       -1.f,
       true,
       {100, 100, 0, 200},
       {0, 0, 0, 1},
       0,
       0},
      {"above 1 is full",
       Fill::Vertical,
       Image::kOriginTop,
       2.f,
       true,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       0,
       0},
      {"radial from the bottom, clockwise",
       Fill::Radial360,
       Image::kRadialBottom,
       0.25f,
       true,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       270.f,
       -90.f},
      {"radial from the left, counter-clockwise",
       Fill::Radial360,
       Image::kRadialLeft,
       0.5f,
       false,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       180.f,
       180.f},
      {"radial from the top, full",
       Fill::Radial360,
       Image::kRadialTop,
       1.f,
       true,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       90.f,
       -360.f},
      {"radial with an unknown origin starts at the bottom",
       Fill::Radial360,
       7,
       0.1f,
       false,
       {100, 100, 400, 200},
       {0, 0, 1, 1},
       270.f,
       36.f},
  };
  for (const FillCase& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    image.fillClockwise = c.clockwise;
    for (const Screen& s : kScreens) {
      const std::string what =
          std::string(c.name) + " at " + std::to_string(s.size.x) + "x" + std::to_string(s.size.y);
      // The screen size is an argument, so one image answers for all three screens without a frame
      // in between.
      const ImageVisiblePart part = image.VisiblePart(s.size);
      ExpectRectNear(part.rect, Scaled(c.rect, s.scale), what);
      ExpectRectNear(part.uv, c.uv, what + " uv");
      EXPECT_EQ(part.radial, c.method == Fill::Radial360) << what;
      EXPECT_FLOAT_EQ(part.startDegrees, c.start) << what;
      EXPECT_FLOAT_EQ(part.sweepDegrees, c.sweep) << what;
    }
  }
}

struct AspectCase {
  const char* name;
  float spriteAspect;
  Fill method;
  Rect rect;  // reference units
};

TEST_F(ImageTest, PreserveAspectFitsTheSpriteCentredThenFills) {
  // The aspect is width over height. At 1 the 200 high box holds a 200 wide sprite, centred from
  // 100 + (400 - 200) / 2 = 200; at 4 the 400 width allows a height of 100, from 150. The
  // horizontal fill then halves the fitted 200, not the box's 400.
  const AspectCase cases[] = {
      {"square sprite in a wide box: bars left and right", 1.f, Fill::None, {200, 100, 200, 200}},
      {"wider sprite: bars above and below", 4.f, Fill::None, {100, 150, 400, 100}},
      {"same aspect fills the box", 2.f, Fill::None, {100, 100, 400, 200}},
      {"a fill clips the fitted box", 1.f, Fill::Horizontal, {200, 100, 100, 200}},
      {"no aspect leaves the box alone", 0.f, Fill::None, {100, 100, 400, 200}},
  };
  image.preserveAspect = true;
  image.fillAmount = 0.5f;
  for (const AspectCase& c : cases) {
    image.spriteAspect = c.spriteAspect;
    image.fillMethod = c.method;
    for (const Screen& s : kScreens)
      ExpectRectNear(image.VisiblePart(s.size).rect, Scaled(c.rect, s.scale), c.name);
  }
  // The aspect of 1 stays set on purpose: were it still applied, the result would be the 200 wide
  // square instead of the whole box.
  image.preserveAspect = false;
  image.spriteAspect = 1.f;
  image.fillMethod = Fill::None;
  ExpectRectNear(image.VisiblePart(screen).rect, {100, 100, 400, 200}, "switched off");
}

}  // namespace
