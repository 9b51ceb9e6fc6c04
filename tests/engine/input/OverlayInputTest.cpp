// A layer over the game (the debug overlay) that takes presses and keys: what the game sees and
// what the overlay sees, for the mouse and for fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"

namespace {

using engine::InputEvent;
using engine::InputState;
using engine::TouchEvent;
using P = InputEvent::Type;
using T = TouchEvent::Type;

// Takes presses in the left half of a 1000-pixel-wide screen, and keys when told to.
struct LeftHalfOverlay : engine::IInputOverlay {
  bool keys = false;
  bool TakesPressAt(glm::vec2 p) const override { return p.x < 500.f; }
  bool TakesKeys() const override { return keys; }
};

struct OverlayInputTest : ::testing::Test {
  LeftHalfOverlay overlay;
  InputState input;
  OverlayInputTest() { input.SetOverlay(&overlay); }

  void Mouse(P type, glm::vec2 at) { input.Push(InputEvent{type, at, {}}); }
  void Finger(T type, int id, glm::vec2 at) { input.Push(TouchEvent{type, id, at}); }
};

TEST_F(OverlayInputTest, APressTakenByTheOverlayNeverReachesTheGame) {
  Mouse(P::PointerMove, {100, 10});  // hovering reaches both
  input.BeginFrame();
  EXPECT_EQ(input.PointerPosition(), (glm::vec2{100, 10}));
  EXPECT_EQ(input.OverlayPointer().position, (glm::vec2{100, 10}));

  Mouse(P::PointerDown, {100, 10});
  input.BeginFrame();
  EXPECT_FALSE(input.PointerPressedThisFrame());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_TRUE(input.OverlayPointer().pressed);
  EXPECT_TRUE(input.OverlayPointer().held);

  // Its drag and release stay the overlay's, even out over the game's half.
  Mouse(P::PointerMove, {800, 10});
  Mouse(P::PointerUp, {800, 10});
  input.BeginFrame();
  EXPECT_FALSE(input.PointerReleasedThisFrame());
  EXPECT_EQ(input.PointerPosition(), (glm::vec2{100, 10}));
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_TRUE(input.OverlayPointer().released);
  EXPECT_EQ(input.OverlayPointer().position, (glm::vec2{800, 10}));

  // The next press, on the game's half, is the game's: both see it, a press and release in one
  // frame included.
  Mouse(P::PointerDown, {800, 10});
  Mouse(P::PointerUp, {800, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_TRUE(input.PointerReleasedThisFrame());
  EXPECT_TRUE(input.OverlayPointer().pressed);
  EXPECT_TRUE(input.OverlayPointer().released);
}

TEST_F(OverlayInputTest, AFingerTakenByTheOverlayIsNoTouchOfTheGame) {
  Finger(T::Down, 1, {100, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.OverlayPointer().held);

  // A second finger on the game's half is the game's, and drives its pointer; the overlay's
  // pointer stays with the first finger.
  Finger(T::Down, 2, {800, 10});
  Finger(T::Move, 1, {200, 10});
  input.BeginFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].fingerId, 2);
  EXPECT_TRUE(input.PointerPressedThisFrame());
  EXPECT_EQ(input.OverlayPointer().position, (glm::vec2{200, 10}));

  // Cancelling the overlay's finger lets go of its pointer without a release.
  Finger(T::Cancel, 1, {200, 10});
  input.BeginFrame();
  EXPECT_TRUE(input.OverlayPointer().cancelled);
  EXPECT_FALSE(input.OverlayPointer().released);
  EXPECT_FALSE(input.OverlayPointer().held);
  EXPECT_TRUE(input.PointerHeld());  // the game's finger is still down
}

TEST_F(OverlayInputTest, KeysSkipTheGameWhileTheOverlayTakesThem) {
  const auto key = [&](const char* name) { input.Push(InputEvent{P::Key, {}, name}); };
  key("A");
  input.Push(InputEvent{P::Text, {}, "a"});
  input.Push(InputEvent{P::Wheel, {}, {}, {0.f, 2.f}});
  input.BeginFrame();
  EXPECT_EQ(input.KeysDownThisFrame(), std::vector<std::string>{"A"});
  EXPECT_EQ(input.OverlayKeysDownThisFrame(), std::vector<std::string>{"A"});
  EXPECT_EQ(input.TextThisFrame(), "a");
  EXPECT_EQ(input.WheelThisFrame(), (glm::vec2{0.f, 2.f}));

  overlay.keys = true;
  key("B");
  input.BeginFrame();
  EXPECT_TRUE(input.KeysDownThisFrame().empty());
  EXPECT_EQ(input.OverlayKeysDownThisFrame(), std::vector<std::string>{"B"});
  EXPECT_TRUE(input.TextThisFrame().empty());
  EXPECT_EQ(input.WheelThisFrame(), glm::vec2{0.f});
}

}  // namespace
