// Taps on colliders: a press and a release over the same collider reach its object's receivers
// once; anything else reaches nobody.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/ITapReceiver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRectangle.h"

namespace {

using engine::InputEvent;
using engine::Scene;

// Sits on the same object as the collider and counts the calls that reach it through the
// interface.
class TapCounter : public engine::Component, public engine::ITapReceiver {
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

// Screen pixels map to world x, y in hundredths, looking along +z.
std::optional<engine::Ray> StraightAhead(glm::vec2 p) {
  return engine::Ray{{p.x / 100.f, p.y / 100.f, -10.f}, {0, 0, 1}};
}

// Through StraightAhead these become world (1, 1), (3, 1) and (6, 6): the centres of boxes A and
// B, and empty space.
constexpr glm::vec2 kOverA{100, 100};
constexpr glm::vec2 kOverB{300, 100};
constexpr glm::vec2 kOverNothing{600, 600};

struct TapTest : physics_test::PhysicsFixture {
  // Counts A's OnTapped event, the second way a tap is reported. It belongs to the fixture, so
  // unlike TapCounter::taps it outlives a rebuilt scene.
  int eventTapsOnA = 0;

  // With `uiOverA`, a UI image covers A's part of the screen.
  void Build(bool uiOverA = false) {
    Start([uiOverA](Scene& scene) {
      Box(scene, "A", {1, 1, 0}, glm::vec3(1.f)).Object().AddComponent<TapCounter>();
      Box(scene, "B", {3, 1, 0}, glm::vec3(1.f)).Object().AddComponent<TapCounter>();
      if (!uiOverA) return;
      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::SceneObject& panel = scene.CreateObject("Panel", &canvas);
      // Box A spans 100 pixels on screen, so a panel of 150 is larger than it.
      auto& r = panel.AddComponent<engine::LayoutRectangle>();
      r.anchorMin = r.anchorMax = glm::vec2{0.f};
      r.anchoredPosition = kOverA;
      r.size = {150.f, 150.f};
      panel.AddComponent<engine::Image>();
    });
    // The ray and the subscription belong to the host and scene just made, so they are set again
    // after every Start.
    Physics().SetScreenRay(StraightAhead);
    Find("A")->GetComponent<engine::Collider>()->OnTapped.Subscribe([this] { ++eventTapsOnA; });
  }
  int Taps(const char* name) { return Find(name)->GetComponent<TapCounter>()->taps; }
  void Push(InputEvent::Type type, glm::vec2 at) { Host().Input().Push(InputEvent{type, at, {}}); }
};

TEST_F(TapTest, APressAndReleaseOverOneColliderTapsIt) {
  struct Case {
    const char* name;
    glm::vec2 press, release;
    bool sameFrame;
    int tapsA, tapsB;
  };
  const Case cases[] = {
      {"press and release on A", kOverA, kOverA, false, 1, 0},
      {"both in one frame on B", kOverB, kOverB, true, 0, 1},
      {"press on A, release on B", kOverA, kOverB, false, 0, 0},
      {"press on nothing, release on A", kOverNothing, kOverA, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Build does not reset this, and the previous case's taps would be counted again.
    eventTapsOnA = 0;
    Build();
    StepFrames(1);
    Push(InputEvent::Type::PointerDown, c.press);
    // A step here puts press and release in different frames, with the pointer moved to the
    // release point first. Otherwise both events wait for the same frame.
    if (!c.sameFrame) {
      StepFrames(1);
      Push(InputEvent::Type::PointerMove, c.release);
    }
    Push(InputEvent::Type::PointerUp, c.release);
    // More frames than the release needs, so a tap delivered twice would show in the counts.
    StepFrames(3);
    EXPECT_EQ(Taps("A"), c.tapsA);
    EXPECT_EQ(Taps("B"), c.tapsB);
    EXPECT_EQ(eventTapsOnA, c.tapsA);
  }
}

TEST_F(TapTest, APressThatBeganOverTheUiTapsNothing) {
  Build(true);
  StepFrames(1);
  Push(InputEvent::Type::PointerDown, kOverA);
  Push(InputEvent::Type::PointerUp, kOverA);
  StepFrames(2);
  EXPECT_EQ(Taps("A"), 0);
  // B is clear of the panel.
  Push(InputEvent::Type::PointerDown, kOverB);
  // The same scene still taps B, so the zero for A comes from the panel and not from a missing
  // ray.
  Push(InputEvent::Type::PointerUp, kOverB);
  StepFrames(2);
  EXPECT_EQ(Taps("B"), 1);
}

TEST_F(TapTest, WithoutAScreenRayNothingIsTapped) {
  Build();
  // Has to come after Build, which installs StraightAhead. The press and release below are the
  // pair that taps A when a ray is set.
  Physics().SetScreenRay(nullptr);
  Push(InputEvent::Type::PointerDown, kOverA);
  Push(InputEvent::Type::PointerUp, kOverA);
  StepFrames(2);
  EXPECT_EQ(Taps("A"), 0);
}

}  // namespace
