// The development panels over a real level: the demo variables' tabs and rows, an edit that the
// next level start reads, each end-of-level button with the result-screen options it names, and
// the frame-rate label.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "content/debug/DebugPanels.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "debug/DebugPanelFieldInt.h"
#include "debug/FPSTracker.h"
#include "debug/GameStateControlPanel.h"
#include "debug/LevelVariablesDebugPanel.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/host/Host.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/LayoutRectangle.h"
#include "levels/DemoLevelingManager.h"
#include "ui/CustomizableFailureView.h"
#include "ui/CustomizableSuccesView.h"

namespace {

// Loads a real level into a host, steps it in fixed frames of 1/60 s, and works the panels by
// tapping objects on screen or by calling a panel's handler directly. StartLevel has to come
// before the other helpers, since they dereference the host it creates. What the taps did is then
// read from the managers' singletons, the host's store and the result views. The frame-rate label
// needs no level, so its test builds a one-object scene in a host of its own, once per kind of
// build.
constexpr const char* kLevel = "scenes/levels/Street1.scene";

class DebugPanelsInALevel : public testing::Test {
 protected:
  // Declared before the host, so it is constructed first and destroyed last: the host lives
  // entirely inside the development setting.
  engine::DevelopmentBuildScope dev{true};
  std::optional<engine::Host> host;

  // Can be called repeatedly within one test, each call giving a new host. A failed ASSERT here
  // leaves only this function, not the test that called it.
  void StartLevel() {
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::string error;
    std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
    ASSERT_TRUE(scenes) << error;
    engine::HostOptions options;
    options.buildList = std::move(*scenes);
    // The old host is destroyed before its successor is constructed, so two never exist side by
    // side.
    host.reset();
    host.emplace(std::move(options));
    ASSERT_TRUE(host->Start(kLevel));
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      host->StepFrame(engine::ToMicroseconds(1.0 / 60.0));
  }
  // The events carry a position and no object, so the target must have a LayoutRectangle and be
  // the thing found at its centre. Press and release get a frame each, so the press is handled
  // before the release arrives.
  void Tap(const engine::SceneObject& object) {
    const glm::vec2 centre = object.GetComponent<engine::LayoutRectangle>()->ScreenRect().Center();
    host->Input().Push({engine::InputEvent::Type::PointerDown, centre, ""});
    Frames(1);
    host->Input().Push({engine::InputEvent::Type::PointerUp, centre, ""});
    Frames(1);
  }
  // A name that is not in the scene fails with that name and taps nothing.
  void TapNamed(const char* name) {
    engine::SceneObject* object = host->Scenes().FindObject(name);
    ASSERT_NE(object, nullptr) << name;
    Tap(*object);
  }
};

TEST_F(DebugPanelsInALevel, TheDemoVariablesGetTheirTabsAndAnEditReachesTheNextLevelStart) {
  StartLevel();
  LevelVariablesDebugPanel* panel = LevelVariablesDebugPanel::Instance();
  ASSERT_NE(panel, nullptr);
  // Pairs of tab name and row count, in tab order, so that one comparison covers names, order and
  // counts.
  std::vector<std::pair<std::string, std::size_t>> pages;
  for (const auto& tab : panel->Tabs()) {
    pages.emplace_back(tab->Name(), panel->Page(tab->Name())->content->Children().size());
  }
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, std::size_t>>{
                       {"General", 1}, {"Pipeline", 2}, {"Welcome messages", 3}}));

  // The gauge's button is tapped by its place on screen, so the panel is opened first.
  TapNamed("LevelVariablesButton");
  auto& frameRate =
      *panel->Page("General")->content->Children()[0]->GetComponent<DebugPanelFieldInt>();
  Tap(frameRate.gauge->inc->Object());
  // Holding a shared pointer keeps the object alive across the scene load, so the comparison after
  // it cannot match a new object that happens to reuse the address.
  const std::shared_ptr<DemoLevelingVariables> held =
      DemoLevelingManager::Instance()->m_LevelingVariables;
  EXPECT_EQ(held->TargetFrameRate, 61);

  // The level reads it as it starts: the same object serves the next one.
  host->Scenes().Load(kLevel);
  Frames(2);
  EXPECT_EQ(DemoLevelingManager::Instance()->m_LevelingVariables, held);
  // Read from the host's clock and not from the variables: the edit was applied, not just kept.
  EXPECT_EQ(host->Time().TargetFrameRate(), 61);
}

TEST_F(DebugPanelsInALevel, EachEndButtonEndsTheLevelWithTheOptionsItNames) {
  struct Case {
    const char* button;
    GameState state;
    int score;   // -1: left as the level's scoring settles it
    int reward;  // -1: likewise
    // The first flag is the message group on a success and the header group on a failure; the last
    // is checked for successes only.
    bool first, showScore, showReward, rv, stars;
  };
  // The star case uses a score of 3 where the other scored cases use 100, as its result screen
  // counts in stars.
  const Case cases[] = {
      {"WinEmpty", GameState::SUCCESS, -1, -1, true, false, false, false, false},
      {"WinScore", GameState::SUCCESS, 100, -1, true, true, false, false, false},
      {"WinStarReward", GameState::SUCCESS, 3, 300, true, true, true, false, true},
      {"WinScoreRewardRV", GameState::SUCCESS, 100, 300, true, true, true, true, false},
      {"FailEmpty", GameState::FAILURE, -1, -1, true, false, false, false, false},
      {"FailScore", GameState::FAILURE, 100, -1, true, true, false, false, false},
      {"FailScoreReward", GameState::FAILURE, 100, 300, true, true, true, false, false},
      {"FailScoreRewardRV", GameState::FAILURE, 100, 300, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Every case needs its own host: WinStarReward expects a stored best of 3 straight after
    // WinScore expected 100, which a store carried over would spoil.
    StartLevel();
    // Opens the panel that holds the end buttons, so that the next tap can reach one.
    TapNamed("GameStateButton");
    TapNamed(c.button);
    EXPECT_EQ(GlobalStateManager::Instance()->CurrentGameState(), c.state);
    Frames(1);  // the panels are put away, their buttons too: nothing over the result screen
    EXPECT_FALSE(host->Scenes().Active()->FindObject("Openers")->ActiveSelf());
    GameManager& game = *GameManager::Instance();
    if (c.score >= 0) {
      EXPECT_EQ(game.Score(), c.score);
      // A fresh install's best score is the one the button set, a failure's too.
      EXPECT_EQ(host->Store().GetInt("Highscore", 0), c.score);
    }
    if (c.reward >= 0) {
      EXPECT_EQ(game.Reward(), c.reward);
    }
    if (c.state == GameState::SUCCESS) {
      const auto& view = *engine::Host::Current().Scenes().FindFirst<CustomizableSuccesView>();
      EXPECT_EQ(view._showMessageGroup, c.first);
      EXPECT_EQ(view._showScoreGroup, c.showScore);
      EXPECT_EQ(view._showRewardGroup, c.showReward);
      EXPECT_EQ(view._showRVGroup, c.rv);
      // Comparing two bools checks both directions: Stars where the case wants it, and another
      // type where it does not.
      EXPECT_EQ(view._scoreType == CustomizableSuccesView::ScoreType::Stars, c.stars);
    } else {
      const auto& view = *engine::Host::Current().Scenes().FindFirst<CustomizableFailureView>();
      EXPECT_EQ(view._showHeaderGroup, c.first);
      EXPECT_EQ(view._showScoreGroup, c.showScore);
      EXPECT_EQ(view._showRewardGroup, c.showReward);
      EXPECT_EQ(view._showRVGroup, c.rv);
    }
  }
}

// Calls the handler directly, twice with no frame between, because the buttons are put away after
// the first win and a second tap could not reach them.
TEST_F(DebugPanelsInALevel, ASecondWinOnlySetsTheOptionsAgain) {
  StartLevel();
  TapNamed("LevelVariablesButton");
  ASSERT_TRUE(LevelVariablesDebugPanel::Instance()->IsOpened());
  std::vector<GameState> changes;
  // Subscribed once the level is running, so the list holds only what the two wins raise.
  GlobalStateManager::Instance()->OnGameStateChanged.Subscribe(
      [&changes](GameState s) { changes.push_back(s); });
  GameStateControlPanel& panel = *host->Scenes().FindFirst<GameStateControlPanel>();
  panel.WinEmpty();
  // Read after the first win, which already moved the level on; an unchanged number then shows
  // that the second win did not.
  const int level = GameManager::Instance()->CurrentLevel();
  panel.WinEmpty();
  EXPECT_EQ(changes, std::vector<GameState>{GameState::SUCCESS});
  EXPECT_EQ(GameManager::Instance()->CurrentLevel(), level);  // moved on once
  Frames(1);
  EXPECT_FALSE(LevelVariablesDebugPanel::Instance()->IsOpened());
}

TEST_F(DebugPanelsInALevel, OnePanelIsOpenAtATime) {
  StartLevel();
  LevelVariablesDebugPanel& variables = *LevelVariablesDebugPanel::Instance();
  // Looks the body up anew at each call and asks for its state in the hierarchy, so an inactive
  // parent counts as closed too.
  const auto endPanelOpen = [this] {
    return host->Scenes().Active()->FindObject("GameStatePanelBody")->ActiveInHierarchy();
  };
  TapNamed("LevelVariablesButton");
  // No closing tap comes between: opening either panel has to close the other, in both directions.
  TapNamed("GameStateButton");
  EXPECT_FALSE(variables.IsOpened());
  EXPECT_TRUE(endPanelOpen());
  TapNamed("LevelVariablesButton");
  EXPECT_TRUE(variables.IsOpened());
  EXPECT_FALSE(endPanelOpen());
  // The game state is untouched by all of it.
  EXPECT_EQ(GlobalStateManager::Instance()->CurrentGameState(), GameState::MAIN_MENU);
}

// The parameter says whether it is a development build. DebugPanelsInALevel would not do as a
// base, since it fixes that to true.
class FrameRateLabel : public testing::TestWithParam<bool> {};

TEST_P(FrameRateLabel, SmoothedInTheTopLeftCornerOfADevelopmentBuildOnly) {
  const bool development = GetParam();
  engine::DevelopmentBuildScope scope(development);
  engine::BuildList list;
  list.Add("scenes/test/Fps.scene",
           [](engine::Scene& s) { s.CreateObject("Fps").AddComponent<FPSTracker>(); });
  engine::HostOptions options;
  options.buildList = std::move(list);
  engine::Host host(std::move(options));
  host.Start(0);
  // Returns the first label drawn, or null if there is none. The pointer leads into the host's own
  // list of drawn items, so it is fetched again for each check and not kept across frames.
  const auto label = [&host]() -> const engine::GuiDrawItem* {
    for (const engine::GuiDrawItem& item : host.Gui().DrawnItems()) {
      if (item.kind == engine::GuiDrawItem::Kind::Label) return &item;
    }
    return nullptr;
  };
  host.StepFrame(engine::ToMicroseconds(1.0 / 60.0));
  if (!development) {
    EXPECT_EQ(label(), nullptr);
    // In a player's build the component itself is gone, not merely its drawing.
    EXPECT_EQ(host.Scenes().FindFirst<FPSTracker>(), nullptr);
    return;
  }
  // From 0 the first figure is ten times too high; it settles within a few dozen frames.
  ASSERT_NE(label(), nullptr);
  // The figure fits a frame time smoothed from 0 by a tenth per frame: a tenth of 1/60 s is 1/600
  // s, read as 600.
  EXPECT_EQ(label()->text, "600 fps");
  for (int i = 0; i < 60; ++i)
    host.StepFrame(engine::ToMicroseconds(1.0 / 60.0));
  // After 61 frames such smoothing is short by 0.9^61, about 0.0016, which gives 60.1 and shows as
  // 60.
  EXPECT_EQ(label()->text, "60 fps");
  // A 1920-pixel screen gets 38-pixel text, 40 pixels down from the top, across the screen.
  EXPECT_EQ(label()->style.fontSize, 38.f);
  EXPECT_EQ(label()->rect.height, 38.f);
  EXPECT_EQ(label()->rect.x, 0.f);
  // The rectangle's y counts up from the bottom of the screen, so its top edge is y plus height:
  // 1842 + 38 = 1880.
  EXPECT_EQ(label()->rect.y + label()->rect.height, 1920.f - 40.f);
  EXPECT_EQ(label()->rect.width, 1080.f);
}

// Runs the test for false and for true; the function below turns the value into the readable end
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Builds, FrameRateLabel, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& build) {
                           return build.param ? "Development" : "Player";
                         });

}  // namespace
