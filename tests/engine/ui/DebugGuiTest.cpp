// The debug overlay: a tap on a button is reported once, in the pass of its release; what was
// drawn is listed for the renderer; the pointer is claimed over buttons.
#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/ui/DebugGui.h"

namespace {

using engine::DebugGui;
using engine::GuiRect;
using engine::InputEvent;

constexpr GuiRect kButton{20, 1700, 300, 120};

struct DebugGuiTest : ::testing::Test {
  engine::InputState input;
  DebugGui gui;

  // One frame: the input step, then a pass that draws a label and the button. True when the
  // button reported a tap.
  bool Pass() {
    input.BeginFrame();
    gui.BeginPass(input);
    EXPECT_EQ(DebugGui::Current(), &gui);
    gui.Label({20, 1850, 300, 40}, "FPS 60");
    const bool tapped = gui.Button(kButton, "Skip level");
    gui.EndPass();
    EXPECT_EQ(DebugGui::Current(), nullptr);
    return tapped;
  }
  void Push(InputEvent::Type type, glm::vec2 p) { input.Push({type, p, {}}); }
};

TEST_F(DebugGuiTest, AScriptedTapReportsTheButtonOnceInTheReleasePass) {
  Push(InputEvent::Type::PointerDown, {100, 1750});
  EXPECT_FALSE(Pass());
  EXPECT_TRUE(gui.DrawnItems()[1].pressed);
  Push(InputEvent::Type::PointerUp, {110, 1760});
  EXPECT_TRUE(Pass());
  EXPECT_FALSE(Pass());

  // Down and up within one frame is a tap too.
  Push(InputEvent::Type::PointerDown, {100, 1750});
  Push(InputEvent::Type::PointerUp, {100, 1750});
  EXPECT_TRUE(Pass());
  EXPECT_FALSE(Pass());
}

TEST_F(DebugGuiTest, PressAndReleaseMustBothBeInside) {
  const struct {
    glm::vec2 down, up;
  } cases[] = {{{100, 1750}, {900, 100}}, {{900, 100}, {100, 1750}}};
  for (const auto& c : cases) {
    Push(InputEvent::Type::PointerDown, c.down);
    EXPECT_FALSE(Pass());
    Push(InputEvent::Type::PointerUp, c.up);
    EXPECT_FALSE(Pass());
  }
}

TEST_F(DebugGuiTest, ListsWhatWasDrawnAndClaimsThePointerOverButtons) {
  Push(InputEvent::Type::PointerMove, {900, 100});
  Pass();
  ASSERT_EQ(gui.DrawnItems().size(), 2u);
  EXPECT_EQ(gui.DrawnItems()[0].kind, engine::GuiDrawItem::Kind::Label);
  EXPECT_EQ(gui.DrawnItems()[0].text, "FPS 60");
  EXPECT_EQ(gui.DrawnItems()[1].kind, engine::GuiDrawItem::Kind::Button);
  EXPECT_EQ(gui.DrawnItems()[1].text, "Skip level");
  EXPECT_FALSE(gui.WantsPointer());

  Push(InputEvent::Type::PointerMove, {30, 1710});
  Pass();
  EXPECT_TRUE(gui.WantsPointer());
  // The pass starts afresh: two items again, not four.
  EXPECT_EQ(gui.DrawnItems().size(), 2u);

  // Outside a pass nothing is drawn or tapped.
  EXPECT_FALSE(gui.Button(kButton, "late"));
  EXPECT_EQ(gui.DrawnItems().size(), 2u);
}

}  // namespace
