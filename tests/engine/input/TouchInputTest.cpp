// Touches and their phases from pushed events, the mouse as touch 0, and the primary pointer
// under several fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace {

using engine::InputEvent;
using engine::InputState;
using engine::Touch;
using engine::TouchEvent;
using engine::TouchPhase;

using TE = TouchEvent::Type;

// "id:phase" for each touch of the frame, in order, e.g. "1:Began 2:Moved".
std::string Describe(const InputState& input) {
  // Indexed by the numeric value of the phase, so the names must stay in the order of TouchPhase,
  // and a phase added there needs a name here.
  static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
  std::string out;
  for (const Touch& t : input.Touches()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(t.fingerId) + ':' + kNames[static_cast<int>(t.phase)];
  }
  return out;
}

// One step of the table: the events pushed before BeginFrame, and the touches Describe must then
// report.
struct TouchFrame {
  std::vector<TouchEvent> events;
  std::string expected;
};

TEST(TouchInput, PhasesAcrossFrames) {
  // The rows run on a single InputState, so each starts with the touches the one before left down.
  // Ended and cancelled touches are listed for one frame: fingers 1 and 2 finish in frame 4 and
  // are missing from frame 5. When a finger ends and begins again in one frame, both touches are
  // listed under the same id, the old one first.
  const std::vector<TouchFrame> frames = {
      {{{TE::Down, 1, {10, 10}}}, "1:Began"},
      {{}, "1:Stationary"},
      {{{TE::Move, 1, {20, 10}}, {TE::Down, 2, {500, 500}}}, "1:Moved 2:Began"},
      // A move in a touch's first frame keeps it Began.
      {{{TE::Down, 3, {0, 0}}, {TE::Move, 3, {5, 5}}}, "1:Stationary 2:Stationary 3:Began"},
      {{{TE::Up, 1, {20, 10}}, {TE::Cancel, 2, {}}}, "1:Ended 2:Cancelled 3:Stationary"},
      {{}, "3:Stationary"},
      // Up then down again in one frame: the old touch ends, a new one begins.
      {{{TE::Up, 3, {5, 5}}, {TE::Down, 3, {7, 7}}}, "3:Ended 3:Began"},
      // A down for a finger that is already down: the old touch was lost.
      {{{TE::Down, 3, {9, 9}}}, "3:Cancelled 3:Began"},
      // Events for fingers that are not down are ignored.
      {{{TE::Move, 8, {1, 1}}, {TE::Up, 9, {1, 1}}}, "3:Stationary"},
      {{{TE::Up, 3, {9, 9}}}, "3:Ended"},
      {{}, ""},
  };
  InputState input;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (const TouchEvent& e : frames[i].events)
      input.Push(e);
    // Called even for a row without events, since that is what turns Began into Stationary and
    // drops finished touches.
    input.BeginFrame();
    EXPECT_EQ(Describe(input), frames[i].expected) << "frame " << i;
  }
}

TEST(TouchInput, MovesAddUpWithinAFrameAndTheLiveTouchIsFoundFirst) {
  InputState input;
  input.Push(TouchEvent{TE::Down, 4, {100, 100}});
  input.BeginFrame();
  input.Push(TouchEvent{TE::Move, 4, {110, 100}});
  input.Push(TouchEvent{TE::Move, 4, {130, 90}});
  input.BeginFrame();
  ASSERT_NE(input.FindTouch(4), nullptr);
  EXPECT_EQ(input.FindTouch(4)->position, glm::vec2(130, 90));
  // Measured from the last frame's position to the final one: (130, 90) less (100, 100) is (30,
  // -10), the sum of both moves.
  EXPECT_EQ(input.FindTouch(4)->delta, glm::vec2(30, -10));
  // With no move in this frame, the delta goes back to zero instead of keeping its last value.
  input.BeginFrame();
  EXPECT_EQ(input.FindTouch(4)->delta, glm::vec2(0, 0));

  input.Push(TouchEvent{TE::Up, 4, {130, 90}});
  input.Push(TouchEvent{TE::Down, 4, {1, 2}});
  input.BeginFrame();
  // Two touches now have id 4, one ended and one begun; the lookup must return the one still down.
  EXPECT_EQ(input.FindTouch(4)->phase, TouchPhase::Began);
  EXPECT_EQ(input.FindTouch(5), nullptr);
}

TEST(TouchInput, DownAndUpInOneFrameBothCount) {
  InputState input;
  input.Push(TouchEvent{TE::Down, 2, {50, 60}});
  input.Push(TouchEvent{TE::Up, 2, {50, 60}});
  input.BeginFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  // One touch has one phase, and Ended wins over Began. The beganThisFrame flag is what still
  // tells that the press happened in this frame.
  EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.Touches()[0].beganThisFrame);
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  // Held describes the state after all of the frame's events, so a quick tap is pressed and
  // released but not held.
  EXPECT_FALSE(input.PointerHeld());
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_FALSE(input.PointerReleasedThisFrame());
}

TEST(TouchInput, MouseEventsAreTouchZeroAndHoverIsNoTouch) {
  InputState input;
  // A move with no button down shifts the pointer but creates no touch.
  input.Push(InputEvent{InputEvent::Type::PointerMove, {5, 5}, {}});
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 5));

  input.Push(InputEvent{InputEvent::Type::PointerDown, {10, 20}, {}});
  input.Push(InputEvent{InputEvent::Type::PointerUp, {12, 20}, {}});
  input.Push(InputEvent{InputEvent::Type::Key, {}, "A"});
  input.BeginFrame();
  // Press and release fall in one frame, so the mouse gives a single touch with id 0, just as a
  // finger's tap would.
  EXPECT_EQ(Describe(input), "0:Ended");
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_EQ(input.KeysDownThisFrame(), std::vector<std::string>{"A"});

  input.Push(InputEvent{InputEvent::Type::PointerDown, {1, 1}, {}});
  input.BeginFrame();
  input.Push(InputEvent{InputEvent::Type::PointerMove, {2, 3}, {}});
  input.BeginFrame();
  // The button went down a frame earlier, so the same kind of move that was a hover above now
  // moves touch 0.
  EXPECT_EQ(Describe(input), "0:Moved");
  EXPECT_TRUE(input.PointerHeld());
}

TEST(TouchInput, PrimaryPointerFollowsTheFirstFingerOnly) {
  InputState input;
  // Finger 7 is pushed first and so becomes the primary one, although both go down in the same
  // frame.
  input.Push(TouchEvent{TE::Down, 7, {100, 100}});
  input.Push(TouchEvent{TE::Down, 8, {900, 900}});
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 100));
  EXPECT_TRUE(input.PointerPressedThisFrame());

  // The second finger moving or lifting leaves the pointer alone.
  input.Push(TouchEvent{TE::Move, 8, {800, 800}});
  input.Push(TouchEvent{TE::Up, 8, {800, 800}});
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 100));
  EXPECT_TRUE(input.PointerHeld());
  EXPECT_FALSE(input.PointerReleasedThisFrame());

  // The lift is at a new position with no move before it, and the pointer must take its last
  // position from the lift itself.
  input.Push(TouchEvent{TE::Up, 7, {110, 100}});
  input.BeginFrame();
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 100));
}

TEST(TouchInput, CancellingThePrimaryFingerLetsGoWithoutARelease) {
  InputState input;
  input.Push(TouchEvent{TE::Down, 3, {100, 100}});
  input.BeginFrame();
  // The cancel carries no useful position, only the finger's id.
  input.Push(TouchEvent{TE::Cancel, 3, {}});
  input.BeginFrame();
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_FALSE(input.PointerReleasedThisFrame());
  // Cancelling has its own flag, so code that acts on a release doesn't take a lost touch for a
  // finished tap.
  EXPECT_TRUE(input.PointerCancelledThisFrame());
  EXPECT_EQ(Describe(input), "3:Cancelled");

  // The next finger down takes the pointer.
  input.Push(TouchEvent{TE::Down, 4, {300, 300}});
  input.BeginFrame();
  // The flag lasts a single frame and is already down again when finger 4 presses.
  EXPECT_FALSE(input.PointerCancelledThisFrame());
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(300, 300));
}

}  // namespace
