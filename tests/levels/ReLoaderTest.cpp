// The development overlay that switches levels.
#include <gtest/gtest.h>

#include "core/StoredNumber.h"
#include "engine/host/Environment.h"
#include "levels/ReLoader.h"
#include "support/HostFixture.h"

namespace {

class ReLoaderOverlay : public testing_support::HostFixture {
 protected:
  void SetUp() override {
    engine::Environment::SetDevelopmentBuild(true);
    engine::BuildList list;
    list.Add("scenes/Entry.scene", nullptr);
    list.Add("scenes/levels/Level.scene",
             [](engine::Scene& s) { s.CreateObject("ReLoader").AddComponent<ReLoader>(); });
    MakeHost(std::move(list)).Start(1);
    StepFrames(1);
  }
  void TearDown() override {
    engine::Environment::SetDevelopmentBuild(false);
    HostFixture::TearDown();
  }

  // A tap on the n-th of the five buttons along the bottom (each 216 pixels wide here).
  void TapButton(int n) {
    const glm::vec2 at{216.f * static_cast<float>(n) + 100.f, 50.f};
    Host().Input().Push({engine::InputEvent::Type::PointerDown, at, ""});
    StepFrames(1);
    Host().Input().Push({engine::InputEvent::Type::PointerUp, at, ""});
    StepFrames(1);
  }

  // The ReLoader's buttons: the debug overlay's toggle button is drawn in every scene.
  std::size_t DrawnButtons() {
    std::size_t n = 0;
    for (const engine::GuiDrawItem& item : Host().Gui().DrawnItems())
      n += item.text != engine::DebugOverlay::kToggleLabel;
    return n;
  }
};

TEST_F(ReLoaderOverlay, PrevAtLevelZeroStaysAtZeroAndReturnsToTheEntryScene) {
  EXPECT_EQ(DrawnButtons(), 5u);
  TapButton(0);
  EXPECT_EQ(Host().Scenes().Active()->BuildIndex(), 0);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID", -1), -1);  // never written at level 0
  // It survived the load, and draws nothing in the entry scene.
  StepFrames(1);
  EXPECT_EQ(DrawnButtons(), 0u);
}

// Every visit of a scene that makes the overlay leaves one copy only: one tap is one level.
TEST_F(ReLoaderOverlay, LaterCopiesDestroyThemselvesSoOneTapMovesOneLevel) {
  for (int visit = 0; visit < 3; ++visit) {
    Host().Scenes().Load(0);
    StepFrames(1);
    Host().Scenes().Load(1);
    StepFrames(2);
  }
  EXPECT_EQ(DrawnButtons(), 5u);
  TapButton(4);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID"), 1);
}

TEST_F(ReLoaderOverlay, NextAtTheHighestLevelStaysThere) {
  Host().Store().SetInt("LEVEL_ID", 2147483647);
  TapButton(4);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID"), kMaxLevelNumber);
}

TEST_F(ReLoaderOverlay, NextAndResetWriteTheLevel) {
  Host().Store().SetInt("coins", 5);
  TapButton(4);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID"), 1);
  Host().Scenes().Load(1);
  StepFrames(1);
  TapButton(3);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID", -1), 0);
  EXPECT_FALSE(Host().Store().HasKey("coins"));
}

TEST_F(ReLoaderOverlay, NothingIsDrawnInAReleaseBuild) {
  engine::Environment::SetDevelopmentBuild(false);
  StepFrames(1);
  EXPECT_EQ(DrawnButtons(), 0u);
}

}  // namespace
