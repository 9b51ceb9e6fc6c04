// The in-game view's onboarding hand and the puzzle success screen's words and haptics.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"
#include "ui/CustomizableGameView.h"
#include "ui/PuzzleSuccesView.h"

namespace {

// Both views live in one small scene with the managers. The hand and the word are objects of their
// own, so the tests can see what the views do to them.
class GameViews : public testing_support::HostFixture {
 protected:
  CustomizableGameView* game = nullptr;
  PuzzleSuccesView* success = nullptr;
  engine::SceneObject* hand = nullptr;
  int haptics = 0;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Level.scene", [this](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Managers");
      o.AddComponent<GlobalStateManager>();
      o.AddComponent<DemoLevelingManager>().m_LevelingVariables =
          std::make_shared<DemoLevelingVariables>();
      o.AddComponent<GameManager>();
      game = &s.CreateObject("Game").AddComponent<CustomizableGameView>();
      hand = &s.CreateObject("Hand");
      game->_onBoardingHandImage = &hand->AddComponent<engine::Image>();
      engine::SceneObject& word = s.CreateObject("Word");
      success = &s.CreateObject("Success").AddComponent<PuzzleSuccesView>();
      success->_niceWordLabel = &word.AddComponent<engine::Label>();
    });
    MakeHost(std::move(list)).Start(0);
    // Counts light impacts only, and from after the start, so nothing played while the scene came
    // up is included.
    Host().Services().Haptics().OnPlay.Subscribe([this](engine::HapticPattern p) {
      if (p == engine::HapticPattern::LightImpact) ++haptics;
    });
  }
};

TEST_F(GameViews, TheFirstTouchAnywhereHidesTheHandForGood) {
  StepFrames(2);
  EXPECT_TRUE(hand->ActiveSelf());
  // The touch is near a corner, on no widget, and still counts.
  Host().Input().Push({engine::InputEvent::Type::PointerDown, {10.f, 10.f}, ""});
  StepFrames(1);
  EXPECT_FALSE(hand->ActiveSelf());
  Host().Input().Push({engine::InputEvent::Type::PointerUp, {10.f, 10.f}, ""});
  // Neither the release nor the frames after it may bring the hand back.
  StepFrames(5);
  EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(GameViews, NiceWordsFollowTheLevelAndAHapticBurstIsNineImpacts) {
  GameManager* manager = GameManager::Instance();
  // The word depends on the level and repeats: level 4 gets the word of level 0 again, while level
  // 1 has another.
  const std::pair<int, const char*> cases[] = {{0, "GROOVY"}, {1, "NICE!"}, {4, "GROOVY"}};
  for (const auto& [level, word] : cases) {
    manager->SetCurrentLevel(level);
    // Reset for each level, so that the nine belong to this show alone.
    haptics = 0;
    success->Show(true);
    EXPECT_EQ(success->_niceWordLabel->text, word) << level;
    StepSeconds(0.5);
    EXPECT_EQ(haptics, 9) << level;
  }
}

}  // namespace
