// Layout rectangles in screen pixels: anchors, pivots, stretching, nesting, the canvas scale at
// several screens, and scale and rotation about the pivot.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/host/Host.h"

namespace {

using engine::Canvas;
using engine::LayoutRectangle;
using engine::Rect;
using engine::SceneObject;

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  // Wide enough for the expected values below, which are rounded to three decimals, and far below
  // a pixel.
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

struct ScaleCase {
  glm::ivec2 screen;
  // Weighs the two ratios of screen to reference size: 0 takes the width's, 1 the height's. At
  // 1080 x 2400 they are 1 and 1.25, and 0.5 gives their geometric mean, sqrt(1.25) = 1.118034,
  // where a plain average would give 1.125.
  float match;
  float scale;
};

TEST(CanvasScale, BlendsWidthAndHeightOnALogScale) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.5f, 1.f},       {{540, 960}, 0.5f, 0.5f},
      {{1080, 2400}, 0.f, 1.f},        {{1080, 2400}, 1.f, 1.25f},
      {{1080, 2400}, 0.5f, 1.118034f}, {{2160, 1920}, 0.5f, std::sqrt(2.f)},
      {{1080, 2400}, 3.f, 1.25f},  // match is clamped to 0..1
  };
  for (const ScaleCase& c : cases) {
    // A fresh set of scenes for each case, so that build index 0 and the first canvas found belong
    // to this case.
    engine::LoadedScenes scenes;
    // The builder refers to `c`, so it has to run before this turn of the loop ends; LoadNow sees
    // to that.
    scenes.Builds().Add("scenes/test/Scale.scene", [&](engine::Scene& s) {
      auto& canvas = s.CreateObject("Canvas").AddComponent<Canvas>();
      canvas.match = c.match;
      canvas.screenSizeOverride = c.screen;
    });
    scenes.LoadNow(0);
    const Canvas* canvas = scenes.FindFirst<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    // The reference size adapts so that scaling it gives back the screen: at 1080 x 2400 and match
    // 1, 1920 * 1.25 = 2400.
    EXPECT_NEAR(canvas->ReferenceSize().y * c.scale, static_cast<float>(c.screen.y), 1e-3f);
  }
}

TEST(CanvasScale, ScreenComesFromTheOverrideThenTheCallerThenTheHost) {
  engine::HostOptions options;
  options.screenSize = {720, 1280};
  engine::Host host(std::move(options));
  SceneObject& o = host.Scenes().Survivors().CreateObject("Canvas");
  auto& canvas = o.AddComponent<Canvas>();
  EXPECT_EQ(canvas.ScreenSize(), glm::ivec2(720, 1280));
  EXPECT_EQ(canvas.ScreenSize({540, 960}), glm::ivec2(540, 960));
  // From here on the override wins even over a size passed in.
  canvas.screenSizeOverride = {100, 200};
  EXPECT_EQ(canvas.ScreenSize({540, 960}), glm::ivec2(100, 200));
}

// Each case in reference units; the expected pixel rectangles at three screens.
struct LayoutCase {
  const char* name;
  bool underTopBar;
  // The width is the parent's width between the anchors plus `size`; the pivot sits at its own
  // share of that span, moved by `anchoredPosition`. For anchors at 0.25 and 0.75 of 1080, size 20
  // and pivot 0: 540 + 20 = 560 wide, starting at 270 + 5 = 275.
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
  Rect atReference;  // 1080 x 1920
  Rect atHalf;       // 540 x 960
  Rect atTall;       // 1080 x 2400, scale sqrt(1.25), reference 965.98 x 2146.63
};

struct LayoutTable : ui_test::UiFixture {};

TEST_F(LayoutTable, RectanglesInScreenPixelsAtThreeScreens) {
  const LayoutCase cases[] = {
      {"fixed size above the bottom centre",
       false,
       {0.5f, 0.f},
       {0.5f, 0.f},
       {0.5f, 0.f},
       {0.f, 100.f},
       {200.f, 80.f},
       {440, 100, 200, 80},
       {220, 50, 100, 40},
       {428.197f, 111.803f, 223.607f, 89.443f}},
      {"bar across the top, inset 40 each side",
       false,
       {0.f, 1.f},
       {1.f, 1.f},
       {0.5f, 1.f},
       {0.f, 0.f},
       {-80.f, 150.f},
       {40, 1770, 1000, 150},
       {20, 885, 500, 75},
       {44.721f, 2232.295f, 990.557f, 167.705f}},
      {"full stretch, moved",
       false,
       {0.f, 0.f},
       {1.f, 1.f},
       {0.5f, 0.5f},
       {10.f, -20.f},
       {0.f, 0.f},
       {10, -20, 1080, 1920},
       {5, -10, 540, 960},
       {11.180f, -22.361f, 1080.f, 2400.f}},
      {"span plus size, pivot on the left grows to the right",
       false,
       {0.25f, 0.f},
       {0.75f, 0.f},
       {0.f, 0.f},
       {5.f, 0.f},
       {20.f, 100.f},
       {275, 0, 560, 100},
       {137.5f, 0, 280, 50},
       {275.590f, 0.f, 562.361f, 111.803f}},
      {"child at the right end of the top bar",
       true,
       {1.f, 0.5f},
       {1.f, 0.5f},
       {1.f, 0.5f},
       {-10.f, 0.f},
       {100.f, 50.f},
       {930, 1820, 100, 50},
       {465, 910, 50, 25},
       {912.295f, 2288.197f, 111.803f, 55.902f}},
  };
  // Same numbers as the second case, so at the reference screen the bar covers 40..1040 by
  // 1770..1920. The child case hangs from its right middle: 1040 - 10 - 100 = 930 and 1845 - 25 =
  // 1820.
  SceneObject& bar = scene->CreateObject("Bar", canvas);
  auto& barRect = bar.AddComponent<LayoutRectangle>();
  barRect.anchorMin = {0.f, 1.f};
  barRect.anchorMax = {1.f, 1.f};
  barRect.pivot = {0.5f, 1.f};
  barRect.size = {-80.f, 150.f};
  // A plain object between the bar and its child: it has no rectangle, so it is skipped.
  SceneObject& plain = scene->CreateObject("Plain", &bar);

  for (const LayoutCase& c : cases) {
    SceneObject& o = scene->CreateObject(c.name, c.underTopBar ? &plain : canvas);
    auto& r = o.AddComponent<LayoutRectangle>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.size = c.size;
    // One component answers for three screens in a row, so a result kept from one screen would
    // show up at the next.
    ExpectRectNear(r.ScreenRect({1080, 1920}), c.atReference, std::string(c.name) + " 1080x1920");
    ExpectRectNear(r.ScreenRect({540, 960}), c.atHalf, std::string(c.name) + " 540x960");
    ExpectRectNear(r.ScreenRect({1080, 2400}), c.atTall, std::string(c.name) + " 1080x2400");
  }
}

struct LayoutPose : ui_test::UiFixture {};

TEST_F(LayoutPose, ScaleAppliesAboutThePivotAndDownTheChain) {
  SceneObject& parent = MakeElement("Parent", nullptr, {540, 960}, {400, 400});
  SceneObject& child = MakeElement("Child", &parent, {100, 100}, {50, 50});
  parent.GetTransform().SetLocalScale({2.f, 0.5f, 1.f});
  const auto& parentRect = *parent.GetComponent<LayoutRectangle>();
  // The pivot stays at 540, 960 while 400 x 400 becomes 800 x 200, hence the start at 540 - 400
  // and 960 - 100.
  ExpectRectNear(parentRect.ScreenRect(screen), {140, 860, 800, 200}, "parent");
  // The child's centre is 100, 100 into the parent's rectangle, which starts at -200, -200 of
  // its pivot: -100, -100 from the pivot, scaled by 2 and 0.5.
  ExpectRectNear(child.GetComponent<LayoutRectangle>()->ScreenRect(screen),
                 {540 - 200 - 50, 960 - 50 - 12.5f, 100, 25}, "child");
  // The canvas scale is 1 at this screen, which leaves just the parent's scale.
  EXPECT_EQ(child.GetComponent<LayoutRectangle>()->ParentPixelsPerUnit(screen),
            glm::vec2(2.f, 0.5f));

  // Scaled to nothing it contains nothing, not even its pivot.
  parent.GetTransform().SetLocalScale({0.f, 1.f, 1.f});
  EXPECT_FALSE(parentRect.ContainsScreenPoint({540, 960}, screen));
}

TEST_F(LayoutPose, RotationTurnsCornersAndHitsButNotTheScreenRectangle) {
  // 400 wide, 100 high, centred at 540, 960, turned a quarter turn counter-clockwise.
  SceneObject& o = MakeElement("Bar", nullptr, {540, 960}, {400, 100});
  o.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  const auto& r = *o.GetComponent<LayoutRectangle>();
  ExpectRectNear(r.ScreenRect(screen), {340, 910, 400, 100}, "unrotated");

  const auto corners = r.Corners(screen);
  // The bottom-left corner (-200, -50 from the pivot) turns to (50, -200).
  EXPECT_NEAR(corners[0].x, 590.f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 760.f, 1e-3f);
  // Index 2 is the opposite corner: (200, 50) from the pivot turns to (-50, 200).
  EXPECT_NEAR(corners[2].x, 490.f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 1160.f, 1e-3f);

  // Turned, the bar covers 490..590 by 760..1160; unturned it would be 340..740 by 910..1010. The
  // first two points each lie in just one of these, the centre in both.
  EXPECT_TRUE(r.ContainsScreenPoint({540, 1140}, screen));  // above: inside once turned
  EXPECT_FALSE(r.ContainsScreenPoint({720, 960}, screen));  // right: inside only unturned
  EXPECT_TRUE(r.ContainsScreenPoint({540, 960}, screen));
}

TEST_F(LayoutPose, AFrameCacheAnswersAsTheLayoutDoesAndForgetsWhenItEnds) {
  SceneObject& parent = MakeElement("Parent", nullptr, {540, 960}, {400, 400});
  SceneObject& child = MakeElement("Child", &parent, {100, 100}, {50, 50});
  // The uneven scale and the turn sit on the parent, so the child's frame can only come out right
  // by going up the chain.
  parent.GetTransform().SetLocalScale({2.f, 0.5f, 1.f});
  parent.GetTransform().SetLocalEulerAngles({0.f, 0.f, 30.f});
  const auto& r = *child.GetComponent<LayoutRectangle>();
  const glm::ivec2 half{540, 960};
  // Taken while this test holds no cache, as the measure for the cached answers below.
  const Rect plain = r.ScreenRect(screen);
  const Rect plainHalf = r.ScreenRect(half);
  const auto corners = r.Corners(screen);
  {
    // Works by being alive: it is not passed to the calls below, so the inner braces decide when
    // the caching ends.
    const LayoutRectangle::FrameCache cache;
    // Each rectangle twice, at two screens, turned and not: the kept frames never mix.
    for (int pass = 0; pass < 2; ++pass) {
      ExpectRectNear(r.ScreenRect(screen), plain, "cached");
      ExpectRectNear(r.ScreenRect(half), plainHalf, "cached, other screen");
      const auto cached = r.Corners(screen);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(cached[i].x, corners[i].x, 1e-3f);
        EXPECT_NEAR(cached[i].y, corners[i].y, 1e-3f);
      }
    }
  }
  // Made after the cache's scope has closed; the x scale falls from 2 to 1, which the child's
  // width must follow.
  parent.GetTransform().SetLocalScale({1.f, 1.f, 1.f});
  const Rect moved = r.ScreenRect(screen);
  EXPECT_GT(std::abs(moved.width - plain.width), 1.f) << "a move after the cache shows";
  // Asked again with a second cache alive: a match with `moved` shows that nothing was carried
  // over from the first.
  const LayoutRectangle::FrameCache next;
  ExpectRectNear(r.ScreenRect(screen), moved, "the next cache starts afresh");
}

}  // namespace
