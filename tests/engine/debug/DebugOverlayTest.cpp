// The debug overlay in a headless host: hidden by default and absent outside a development build,
// toggled by F1 or its button, its panels built in the debug-GUI pass, and taps on it kept from
// the game.
#include <gtest/gtest.h>

#include "engine/debug/DebugOverlay.h"
#include "engine/host/Environment.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

using engine::DebugOverlay;
using engine::InputEvent;

// Counts the presses the game sees.
struct PressCounter : engine::Component {
  int* presses;
  explicit PressCounter(int& count) : presses(&count) {}
  void OnFrame() override { *presses += engine::Input().PointerPressedThisFrame(); }
};

class DebugOverlayTest : public testing_support::HostFixture {
 protected:
  int gamePresses = 0;

  void SetUp() override {
    engine::Environment::SetDevelopmentBuild(true);
    engine::BuildList list;
    list.Add("scenes/test/Ward.scene", [this](engine::Scene& s) {
      engine::SceneObject& doll = s.CreateObject("Doll");
      doll.AddComponent<PressCounter>(gamePresses);
      s.CreateObject("Head", &doll).GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(1);
  }
  void TearDown() override {
    engine::Environment::SetDevelopmentBuild(false);
    HostFixture::TearDown();
  }

  DebugOverlay& Overlay() { return Host().Overlay(); }
  void Key(const char* name) {
    Host().Input().Push(InputEvent{InputEvent::Type::Key, {}, name});
    StepFrames(1);
  }
  void Tap(glm::vec2 at) {
    Host().Input().Push(InputEvent{InputEvent::Type::PointerDown, at, {}});
    StepFrames(1);
    Host().Input().Push(InputEvent{InputEvent::Type::PointerUp, at, {}});
    StepFrames(1);
  }
  static glm::vec2 Centre(const engine::GuiRect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  bool ToggleButtonDrawn() {
    for (const engine::GuiDrawItem& item : Host().Gui().DrawnItems()) {
      if (item.text == DebugOverlay::kToggleLabel) return true;
    }
    return false;
  }
};

TEST_F(DebugOverlayTest, HiddenByDefaultShownByF1AndAbsentOutsideADevelopmentBuild) {
  EXPECT_TRUE(ToggleButtonDrawn());
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_EQ(Overlay().DrawData(), nullptr);
  EXPECT_EQ(Overlay().Fonts(), nullptr);  // nothing of ImGui made yet

  Key("F1");
  EXPECT_TRUE(Overlay().Visible());
  ASSERT_NE(Overlay().DrawData(), nullptr);
  // Root objects are drawn, closed: their children are listed but not on screen.
  const engine::HierarchyRow* doll = Overlay().Hierarchy().FindRow("Doll");
  ASSERT_NE(doll, nullptr);
  EXPECT_GT(doll->screenRect.width, 0.f);
  ASSERT_NE(Overlay().Hierarchy().FindRow("Head"), nullptr);
  EXPECT_EQ(Overlay().Hierarchy().FindRow("Head")->screenRect.width, 0.f);

  Key("Backquote");
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_EQ(Overlay().DrawData(), nullptr);

  // Outside a development build neither key nor the button's place shows it, and a press there
  // is the game's.
  engine::Environment::SetDevelopmentBuild(false);
  const glm::vec2 toggle = Centre(Overlay().ToggleRect());
  Key("F1");
  Key("Backquote");
  Tap(toggle);
  EXPECT_FALSE(Overlay().Visible());
  EXPECT_FALSE(ToggleButtonDrawn());
  EXPECT_EQ(Overlay().DrawData(), nullptr);
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(DebugOverlayTest, TapsOnTheOverlayDoNotReachTheGame) {
  Tap(Centre(Overlay().ToggleRect()));
  EXPECT_TRUE(Overlay().Visible());
  StepFrames(1);  // the panels' first layout
  EXPECT_EQ(gamePresses, 0);

  // The arrow at the left of the doll's row opens it.
  const engine::GuiRect doll = Overlay().Hierarchy().FindRow("Doll")->screenRect;
  Tap({doll.x + doll.height * 0.4f, doll.y + doll.height * 0.5f});
  EXPECT_EQ(Overlay().Hierarchy().Selected(), nullptr);
  const engine::HierarchyRow* head = Overlay().Hierarchy().FindRow("Head");
  ASSERT_NE(head, nullptr);
  ASSERT_GT(head->screenRect.width, 0.f);
  Tap(Centre(head->screenRect));
  EXPECT_EQ(Overlay().Hierarchy().Selected(), Host().Scenes().Active()->FindObject("Head"));
  ASSERT_FALSE(Overlay().Hierarchy().Details().empty());
  EXPECT_EQ(Overlay().Hierarchy().Details()[2], "local position  0.000, 1.500, 0.000");
  EXPECT_EQ(gamePresses, 0);

  // Below the panels, clear of them: the game's.
  Tap({540.f, 40.f});
  EXPECT_EQ(gamePresses, 1);

  // Hidden again by its button, the panels take nothing.
  Tap(Centre(Overlay().ToggleRect()));
  EXPECT_FALSE(Overlay().Visible());
  Tap(Centre(head->screenRect));
  EXPECT_EQ(gamePresses, 2);
}

TEST_F(DebugOverlayTest, ATypedValueIsWrittenOnEnterAndTheGameHearsNoKeys) {
  Host().Store().SetInt("coins", 5);
  Key("F1");
  StepFrames(1);
  const engine::StoreRow* coins = nullptr;
  for (const engine::StoreRow& row : Overlay().StoreView().Rows()) {
    if (row.key == "coins") coins = &row;
  }
  ASSERT_NE(coins, nullptr);
  ASSERT_GT(coins->valueRect.width, 0.f);
  // A press selects the whole value, and from that frame on typing is the overlay's.
  Host().Input().Push(InputEvent{InputEvent::Type::PointerDown, Centre(coins->valueRect), {}});
  StepFrames(1);
  EXPECT_TRUE(Overlay().TakesKeys());
  Host().Input().Push(InputEvent{InputEvent::Type::PointerUp, Centre(coins->valueRect), {}});
  StepFrames(1);

  Host().Input().Push(InputEvent{InputEvent::Type::Text, {}, "42"});
  StepFrames(1);
  EXPECT_EQ(Host().Store().GetInt("coins"), 5) << "written on Enter only";
  Host().Input().Push(InputEvent{InputEvent::Type::Key, {}, "Return"});
  Host().StepFrame(engine::ToMicroseconds(frameSeconds));
  EXPECT_TRUE(Host().Input().KeysDownThisFrame().empty());
  EXPECT_EQ(Host().Store().GetInt("coins"), 42);
}

}  // namespace
