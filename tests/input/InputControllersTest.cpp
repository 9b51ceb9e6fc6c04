// The five gesture controllers in one scene, driven by the host's pointer the way the input script
// and the autoplayer drive it (events pushed into the input, applied at the next frame's start).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "input/DirectionController.h"
#include "input/JoyStickController.h"
#include "input/PositionController.h"
#include "input/SwipeController.h"
#include "input/TapController.h"
#include "support/HostFixture.h"

namespace {

using Unit = InputController::InputType;

// One call as the listener heard it. Gestures with a single number keep it in x with y at 0, and
// those without a value keep zero, so that one comparison serves all the controllers.
struct Heard {
  std::string what;
  glm::vec2 value{0.f};
  std::int64_t frame = 0;
};

// Hears every kind of gesture and writes down what it heard, with the frame.
class Listener : public engine::Component,
                 public IDirectionController,
                 public IJoyStickController,
                 public IPositionController,
                 public ISwipeController,
                 public ITapController {
 public:
  // Keeps the address of the fixture's list, not a copy. Tests may clear the list between cases,
  // but it must stay where it is while the listener can still write.
  explicit Listener(std::vector<Heard>& heard) : m_Heard(&heard) {}
  void OnStartDirection() override { Write("start", {}); }
  void OnMoveDirection(glm::vec2 v) override { Write("move", v); }
  void OnEndDirection() override { Write("end", {}); }
  void OnStartStick(glm::vec2 v) override { Write("start", v); }
  void OnMoveStick(glm::vec2 v) override { Write("move", v); }
  void OnEndStick(glm::vec2 v) override { Write("end", v); }
  void OnStartPos(glm::vec2 v) override { Write("start", v); }
  void OnMovePos(glm::vec2 v) override { Write("move", v); }
  void OnEndPos(glm::vec2 v) override { Write("end", v); }
  void OnStartSwipe(float v) override { Write("start", {v, 0.f}); }
  void OnMoveSwipe(float v) override { Write("move", {v, 0.f}); }
  void OnEndSwipe(float v) override { Write("end", {v, 0.f}); }
  void OnTap(glm::vec2 v) override { Write("tap", v); }

 private:
  void Write(const char* what, glm::vec2 v) {
    // The frame comes from the engine's global clock, and the tests compare it with the host's own
    // count, so the two must agree.
    m_Heard->push_back({what, v, engine::Time().FrameCount()});
  }
  std::vector<Heard>* m_Heard;
};

class InputControllersTest : public testing_support::HostFixture {
 protected:
  // The member initialisers, which set the pointers to null and make the empty lists, run before
  // this body. What the builder stores here is therefore not overwritten.
  InputControllersTest() {
    engine::BuildList list;
    list.Add("scenes/test/Input.scene", [this](engine::Scene& s) {
      camera = &s.CreateObject("Main Camera").AddComponent<engine::Camera>();
      direction = &Add<DirectionController>(s, "Direction", directionHeard);
      stick = &Add<JoyStickController>(s, "Stick", stickHeard);
      position = &Add<PositionController>(s, "Position", positionHeard);
      swipe = &Add<SwipeController>(s, "Swipe", swipeHeard);
      tap = &Add<TapController>(s, "Tap", tapHeard);
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }

  template <class T>
  T& Add(engine::Scene& s, const char* name, std::vector<Heard>& heard) {
    engine::SceneObject& o = s.CreateObject(name);
    // The listener goes on before the controller, because a controller added to an object without
    // a receiver logs an error, as the last test shows.
    o.AddComponent<Listener>(heard);
    T& controller = o.AddComponent<T>();
    // In pixels the reported values equal the pushed screen positions, so tests that don't set a
    // unit can compare them directly.
    controller.m_InputType = Unit::PIXEL;
    return controller;
  }

  void Push(engine::InputEvent::Type type, glm::vec2 p) {
    engine::InputEvent e{type, p, {}, {}};
    Host().Input().Push(e);
  }
  void Down(glm::vec2 p) { Push(engine::InputEvent::Type::PointerDown, p); }
  void MoveTo(glm::vec2 p) { Push(engine::InputEvent::Type::PointerMove, p); }
  void Up(glm::vec2 p) { Push(engine::InputEvent::Type::PointerUp, p); }
  // Read after StepFrames, this is the number of the frame in which the events pushed just before
  // were applied.
  std::int64_t Frame() { return Host().Time().FrameCount(); }

  engine::Camera* camera = nullptr;
  DirectionController* direction = nullptr;
  JoyStickController* stick = nullptr;
  PositionController* position = nullptr;
  SwipeController* swipe = nullptr;
  TapController* tap = nullptr;
  std::vector<Heard> directionHeard, stickHeard, positionHeard, swipeHeard, tapHeard;
};

// A wrong count ends this helper, before the loop could index past the shorter list, but not the
// calling test. The trace names the entry that differs.
void ExpectHeard(const std::vector<Heard>& heard, const std::vector<Heard>& expected,
                 float tolerance = 1e-4f) {
  ASSERT_EQ(heard.size(), expected.size());
  for (std::size_t i = 0; i < heard.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard[i].what, expected[i].what);
    EXPECT_NEAR(heard[i].value.x, expected[i].value.x, tolerance);
    EXPECT_NEAR(heard[i].value.y, expected[i].value.y, tolerance);
    EXPECT_EQ(heard[i].frame, expected[i].frame);
  }
}

TEST_F(InputControllersTest, ADragIsReportedInEachUnit) {
  // A 60-degree lens on a 1080 x 1920 screen: the top right corner is 10 tan 30 up and
  // 10 tan 30 x 0.5625 across on the plane 10 m ahead, whichever way the camera looks.
  const float up = 10.f * std::tan(glm::radians(30.f)), across = up * 1080.f / 1920.f;
  // Both start and offset are in the case's own unit, and the release is expected at their sum.
  struct Case {
    Unit unit;
    glm::vec3 cameraAt;
    glm::vec3 cameraTurn;
    glm::vec2 start, offset;
  };
  // The drag runs from the screen's centre to its top right corner. That is 540 by 960 pixels, or
  // half the screen each way as a rate. In world units the centre is 0 and the corner about 3.25
  // across and 5.77 up; the last case expects the same from a moved and turned camera, so the
  // values follow the camera's axes.
  const std::vector<Case> cases = {
      {Unit::PIXEL, {}, {}, {540, 960}, {540, 960}},
      {Unit::SCREEN_RATE, {}, {}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {Unit::WORLD_UNIT, {}, {}, {0, 0}, {across, up}},
      {Unit::WORLD_UNIT, {5, 2, 1}, {20, 90, 0}, {0, 0}, {across, up}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    // The scene and its listeners live on from case to case, so what the last case heard has to go
    // first.
    positionHeard.clear();
    position->m_InputType = c.unit;
    camera->GetTransform().SetPosition(c.cameraAt);
    camera->GetTransform().SetEulerAngles(c.cameraTurn);
    Down({540, 960});
    StepFrames(1);
    const std::int64_t f = Frame();
    MoveTo({1080, 1920});
    StepFrames(1);
    // The finger lifts where it already was, so the frame of the release reports a zero move and
    // then the end.
    Up({1080, 1920});
    StepFrames(1);
    const glm::vec2 end = c.start + c.offset;
    ExpectHeard(positionHeard, {{"start", c.start, f},
                                {"move", {0, 0}, f},  // the press's own frame moves nothing
                                {"move", c.offset, f + 1},
                                {"move", {0, 0}, f + 2},
                                {"end", end, f + 2}});
  }
}

TEST_F(InputControllersTest, ASwipeFollowsItsOneAxis) {
  struct Case {
    SwipeController::SwipeDirection axis;
    float start, move;
  };
  // The finger goes 30 px across and 60 px up. With a sensitivity of 2 the moves are 60 and 120,
  // but the start and end stay unscaled: the horizontal case ends at 100 + 60 / 2 = 130. That is
  // why the expected end halves the move.
  for (const Case& c : {Case{SwipeController::SwipeDirection::HORIZONTAL, 100.f, 60.f},
                        Case{SwipeController::SwipeDirection::VERTICAL, 200.f, 120.f}}) {
    swipeHeard.clear();
    swipe->m_SwipeDirection = c.axis;
    swipe->m_Sensitivity = 2.f;
    Down({100, 200});
    StepFrames(1);
    const std::int64_t f = Frame();
    MoveTo({130, 260});
    StepFrames(1);
    Up({130, 260});
    StepFrames(1);
    ExpectHeard(swipeHeard, {{"start", {c.start, 0}, f},
                             {"move", {0, 0}, f},
                             {"move", {c.move, 0}, f + 1},
                             {"move", {0, 0}, f + 2},
                             {"end", {c.start + c.move / 2.f, 0}, f + 2}});
  }
}

TEST_F(InputControllersTest, SlowDirectionDragsReportNothingUnlessContinuous) {
  direction->m_MinDistance = 5.f;
  Down({100, 100});
  StepFrames(1);
  for (int i = 1; i <= 5; ++i) {  // 3 px a frame: never enough, never added up
    MoveTo({100.f + 3.f * i, 100.f});
    StepFrames(1);
  }
  // The finger has gone 15 px in all, three times the minimum, yet nothing but the start was
  // heard, since the distance is judged frame by frame.
  ASSERT_EQ(directionHeard.size(), 1u);
  EXPECT_EQ(directionHeard[0].what, "start");

  Up({115, 100});
  StepFrames(1);
  // Clearing after the release also drops the end of the first drag, so the second one is compared
  // from its own start.
  directionHeard.clear();
  direction->m_DirectionType = DirectionController::DirectionType::CONTINUOUS;
  direction->m_Sensitivity = 2.f;
  Down({100, 100});
  StepFrames(1);
  const std::int64_t f = Frame();
  // This is 20 px in one frame, well over the minimum of 5. The report is (0, 2), the unit
  // direction times the sensitivity and not the distance.
  MoveTo({100, 120});  // one fast frame up
  StepFrames(1);
  for (int i = 1; i <= 3; ++i) {
    // At 1 px a frame these are too slow to set a new direction, so the continuous type goes on
    // repeating the last one, upwards, though the finger now moves right.
    MoveTo({100.f + i, 120.f});  // then slow ones to the right
    StepFrames(1);
  }
  Up({103, 120});
  StepFrames(1);
  // Unlike the position controller, this one reports no move in the frame of the press, as there
  // is no direction yet.
  ExpectHeard(directionHeard, {{"start", {}, f},
                               {"move", {0, 2}, f + 1},
                               {"move", {0, 2}, f + 2},
                               {"move", {0, 2}, f + 3},
                               {"move", {0, 2}, f + 4},
                               {"move", {0, 2}, f + 5},  // the release's frame: no move
                               {"end", {}, f + 5}});
}

TEST_F(InputControllersTest, TheJoystickReportsItsCurveBetweenDeadZoneAndReach) {
  stick->m_DeadZone = 10.f;
  stick->m_MaxCenterOffset = 30.f;
  // The keys and their slopes of 0.75 make a straight line from 0.25 at 0 to 1 at 1, so the
  // expected values can be worked out by hand.
  stick->m_SensitivityCurve = engine::Curve{{0.f, 0.25f, 0.75f, 0.75f}, {1.f, 1.f, 0.75f, 0.75f}};
  struct Case {
    float pull;
    bool reported;
    float value;
  };
  // The pull is rescaled from the span between dead zone and reach to 0 to 1 before the curve is
  // read. A pull of 20 gives (20 - 10) / (30 - 10) = 0.5, and the curve gives 0.25 + 0.5 x 0.75 =
  // 0.625.
  const std::vector<Case> cases = {
      {5.f, false, 0.f},   // inside the dead zone
      {10.f, true, 0.25f},  // exactly at it: the curve at 0
      {20.f, true, 0.625f},
      {50.f, true, 1.f},  // past the reach: the curve at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pull);
    stickHeard.clear();
    Down({100, 100});
    StepFrames(1);
    MoveTo({100, 100 - c.pull});  // straight down
    StepFrames(1);
    // Inside the dead zone the start is all that is heard. The assertion also guards the read of
    // the second entry below.
    ASSERT_EQ(stickHeard.size(), c.reported ? 2u : 1u);
    EXPECT_EQ(stickHeard[0].value, glm::vec2(100, 100));
    if (c.reported) {
      EXPECT_NEAR(stickHeard[1].value.x, 0.f, 1e-6f);
      EXPECT_NEAR(stickHeard[1].value.y, -c.value, 1e-5f);
    }
    Up({100, 100 - c.pull});
    StepFrames(1);
    EXPECT_EQ(stickHeard.back().what, "end");
    // The end carries the finger's screen position, not a curve value, and comes even if the pull
    // never left the dead zone.
    EXPECT_EQ(stickHeard.back().value, glm::vec2(100, 100 - c.pull));
  }
}

TEST_F(InputControllersTest, WithAutomaticCenterMoveTheCentreCreepsAFifthOfTheGapAFrame) {
  stick->m_DeadZone = 10.f;
  stick->m_MaxCenterOffset = 30.f;
  stick->AutomaticCenterMove = true;
  Down({100, 100});
  StepFrames(1);
  // The finger moves once and then rests, so the centre has to creep in later frames without any
  // new event.
  MoveTo({150, 100});
  float gap = 50.f;
  // The gap goes 50, 40, 32, 25.6. The fourth frame finds it already within the reach of 30 and
  // must leave the centre where it is.
  for (int i = 0; i < 4; ++i) {
    StepFrames(1);
    if (gap > 30.f) gap *= 0.8f;  // only while the pull is past the reach
    EXPECT_NEAR(150.f - stick->Center().x, gap, 1e-3f) << i;
  }
  EXPECT_LT(gap, 30.f);
  EXPECT_NEAR(stick->Center().x, 150.f - 25.6f, 1e-3f);  // 50 x 0.8 x 0.8 x 0.8, then it stops
}

TEST_F(InputControllersTest, APressAndReleaseInOneFrameReportEverythingThen) {
  Down({200, 300});
  // Both events are queued before a single frame, so a controller that looked just at the finger's
  // state at the end of the frame would miss the gesture.
  Up({200, 300});
  StepFrames(1);
  const std::int64_t f = Frame();
  ExpectHeard(positionHeard, {{"start", {200, 300}, f}, {"move", {0, 0}, f}, {"end", {200, 300}, f}});
  ExpectHeard(tapHeard, {{"tap", {200, 300}, f}});
  EXPECT_FALSE(position->IsInputActive());
}

TEST_F(InputControllersTest, ATapIsHeardOnThePressOnly) {
  Down({10, 20});
  StepFrames(1);
  const std::int64_t f = Frame();
  MoveTo({400, 500});
  // Neither the long move, the frames of holding, nor the later release may add a second tap or
  // change the position of the first.
  StepFrames(3);
  Up({400, 500});
  StepFrames(2);
  ExpectHeard(tapHeard, {{"tap", {10, 20}, f}});
}

TEST_F(InputControllersTest, ACancelledFingerEndsTheGesture) {
  Host().Input().Push(engine::TouchEvent{engine::TouchEvent::Type::Down, 3, {50, 60}});
  StepFrames(2);
  // A cancel is not a lift, but the receiver must still hear an end, or it would be left in the
  // middle of a gesture.
  Host().Input().Push(engine::TouchEvent{engine::TouchEvent::Type::Cancel, 3, {50, 60}});
  StepFrames(1);
  // Calling back() on an empty list is undefined, so the test stops here if nothing was heard.
  ASSERT_FALSE(positionHeard.empty());
  EXPECT_EQ(positionHeard.back().what, "end");
  EXPECT_FALSE(position->IsInputActive());
}

TEST_F(InputControllersTest, MisconfigurationsAreLoggedAndHarmless) {
  // The capture must exist before the controller is added, because the missing receiver is logged
  // during AddComponent.
  engine::LogCapture log;
  engine::SceneObject& lonely = Host().Scenes().Active()->CreateObject("Lonely");
  auto& orphan = lonely.AddComponent<TapController>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "No implementation found for the input system."),
            1u);
  // The cast gives a unit outside the enum. ApplyContext then answers with zero and logs once,
  // instead of passing the pixels through.
  orphan.m_InputType = static_cast<Unit>(7);
  EXPECT_EQ(orphan.ApplyContext({3, 4}), glm::vec2(0.f));
  EXPECT_EQ(log.Count("Input context not found."), 1u);
  // A unit passed in takes the place of the controller's own, which is still invalid here, so (3,
  // 4) is divided by the 1080 x 1920 screen.
  EXPECT_EQ(orphan.ApplyContext({3, 4}, true, Unit::SCREEN_RATE), glm::vec2(3.f / 1080.f, 4.f / 1920.f));
  Down({1, 1});
  StepFrames(2);  // no receiver: nothing to tell, nothing breaks
}

}  // namespace
