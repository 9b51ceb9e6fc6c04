// The scroll view: the normalised position places the content, drags move it within its ends,
// a drag is not a click, and content scrolled out of the viewport takes no hits.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiDrawList.h"

namespace {

using engine::LayoutRectangle;
using engine::ScrollView;

// The viewport is 600 x 800 at the centre (y 560..1360); the content hangs from its top, as wide
// as the viewport and 2000 high, so it can scroll 1200.
struct ScrollViewTest : ui_test::UiFixture {
  engine::SceneObject& viewportObject = MakeElement("Viewport", nullptr, {540, 960}, {600, 800});
  ScrollView& view = viewportObject.AddComponent<ScrollView>();
  LayoutRectangle& content = MakeContent(2000.f);
  // In the content, 300 from its left and 460 below its top: at x 540, y 900 at the top.
  engine::Button& item = MakeButton("Item", {300, 1540}, &content.Object());

  LayoutRectangle& MakeContent(float height) {
    auto& r = scene->CreateObject("Content", &viewportObject).AddComponent<LayoutRectangle>();
    r.anchorMin = {0.f, 1.f};
    r.anchorMax = {1.f, 1.f};
    r.pivot = {0.5f, 1.f};
    r.size = {0.f, height};
    view.content = &r;
    return r;
  }
  float ContentTop(glm::ivec2 at) const {
    const engine::Rect r = content.ScreenRect(at);
    return r.y + r.height;
  }
};

TEST_F(ScrollViewTest, NormalisedPositionPlacesTheContent) {
  const struct {
    float position;
    glm::ivec2 screen;
    float top;      // the content's top edge, pixels
    float clamped;  // what the field reads afterwards
  } cases[] = {
      {1.f, {1080, 1920}, 1360.f, 1.f},   {0.f, {1080, 1920}, 2560.f, 0.f},
      {0.5f, {1080, 1920}, 1960.f, 0.5f}, {0.25f, {540, 960}, 680.f + 450.f, 0.25f},
      {2.f, {1080, 1920}, 1360.f, 1.f},   {-1.f, {1080, 1920}, 2560.f, 0.f},
  };
  for (const auto& c : cases) {
    view.SetVerticalNormalizedPosition(c.position, c.screen);
    EXPECT_NEAR(ContentTop(c.screen), c.top, 0.01f) << c.position;
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition, c.clamped);
  }
  // Set as a plain field (as a tween does), it lands in the after-frame pass.
  view.verticalNormalizedPosition = 0.f;
  Frame();
  EXPECT_NEAR(ContentTop(screen), 2560.f, 0.01f);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
  content.size.y = 500.f;
  for (float position : {0.f, 0.5f, 1.f}) {
    view.SetVerticalNormalizedPosition(position, screen);
    EXPECT_NEAR(ContentTop(screen), 1360.f, 0.01f) << position;
  }
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsEndsAndIsNoClick) {
  Down({540, 900});
  Frame();
  Move({540, 1200});  // up 300: the content follows
  Frame();
  EXPECT_TRUE(view.IsDragging());
  EXPECT_NEAR(ContentTop(screen), 1660.f, 0.01f);
  EXPECT_NEAR(view.verticalNormalizedPosition, 0.75f, 1e-5f);
  EXPECT_FALSE(item.IsPressed());
  Move({540, 5000});  // far past the end
  Frame();
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition, 0.f);
  Move({540, 700});  // back down 200 from the press: past the top, clamped
  Frame();
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition, 1.f);
  Up({540, 900});
  Frame();
  EXPECT_FALSE(view.IsDragging());
  EXPECT_EQ(Clicks(item), 0);
}

TEST_F(ScrollViewTest, AFlingCoastsOnSlowingDownAndAPressStopsIt) {
  scenes.RunFirstFrame();  // it coasts in its after-frame pass
  Down({540, 900});
  Frame();
  for (float y : {940.f, 980.f, 1020.f}) {  // up 40 a frame: 2400 pixels a second
    Move({540, y});
    Frame();
  }
  Up({540, 1020});
  Frame();
  const float released = ContentTop(screen);
  EXPECT_GT(view.Velocity(), 500.f);
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 10; ++i) {
    Frame();
    steps.push_back(ContentTop(screen) - last);
    last = ContentTop(screen);
  }
  EXPECT_GT(steps.front(), 5.f) << "it goes on after the finger left";
  EXPECT_LT(steps.back(), steps.front()) << "and slows down";
  EXPECT_EQ(Clicks(item), 0);

  // A press on the moving list stops it where it is and clicks nothing.
  Down({540, 900});
  Frame();
  const float caught = ContentTop(screen);
  Frame();
  Up({540, 900});
  Frame();
  EXPECT_FLOAT_EQ(view.Velocity(), 0.f);
  EXPECT_NEAR(ContentTop(screen), caught, 0.01f);
  EXPECT_EQ(Clicks(item), 0);

  // A fast fling towards the end stops there.
  Down({540, 900});
  Frame();
  for (float y : {1100.f, 1300.f, 1500.f}) {
    Move({540, y});
    Frame();
  }
  Up({540, 1500});
  for (int i = 0; i < 240; ++i)
    Frame();
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition, 0.f);
  EXPECT_FLOAT_EQ(view.Velocity(), 0.f);
}

TEST_F(ScrollViewTest, TheWheelOverTheListScrollsItWithinItsEnds) {
  const auto wheel = [this](float notches) {
    input.Push({engine::InputEvent::Type::Wheel, {}, {}, {0.f, notches}});
    Frame();
  };
  Move({540, 900});
  wheel(-2.f);  // towards the user: what is further down comes up
  EXPECT_NEAR(ContentTop(screen), 1360.f + 240.f, 0.01f);
  wheel(5.f);
  EXPECT_NEAR(ContentTop(screen), 1360.f, 0.01f);
  Move({540, 200});  // below the viewport: not over the list
  wheel(-2.f);
  EXPECT_NEAR(ContentTop(screen), 1360.f, 0.01f);
  EXPECT_EQ(Clicks(item), 0);
}

TEST_F(ScrollViewTest, ASmallWobbleIsStillAClick) {
  Down({540, 900});
  Frame();
  Move({545, 908});
  Frame();
  Up({545, 908});
  Frame();
  EXPECT_EQ(Clicks(item), 1);
  EXPECT_NEAR(ContentTop(screen), 1360.f, 0.01f);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewportIsClippedForHitsAndDrawing) {
  item.Object().AddComponent<engine::Image>();
  // Halfway, the item is 600 higher: at y 1500, above the viewport's top (1360), on screen.
  view.SetVerticalNormalizedPosition(0.5f, screen);
  Tap({540, 1500});
  EXPECT_EQ(Clicks(item), 0);

  engine::UiDrawList list;
  list.Collect(scenes, screen);
  bool found = false;
  for (const engine::UiDrawItem& drawn : list.Items()) {
    if (drawn.image != item.GetComponent<engine::Image>()) continue;
    found = true;
    EXPECT_TRUE(drawn.clipped);
    EXPECT_EQ(drawn.clip, (engine::Rect{240, 560, 600, 800}));
  }
  EXPECT_TRUE(found);
}

}  // namespace
