// The bonus-level offer: which wins offer it, which bonus scene a watched video opens (the level
// pipeline's choice, "bonus_offset" honoured), and that only a watched video opens one.
#include <gtest/gtest.h>

#include "AfterWinFixture.h"

namespace {

using testing_support::HandEndedAds;

const std::vector<std::string> kBonus = {"scenes/test/B0.scene", "scenes/test/B1.scene",
                                         "scenes/test/B2.scene", "scenes/test/B3.scene"};

class BonusOffer : public testing_support::AfterWinFixture {
 protected:
  LevelPipelineScriptable Pipeline() const {
    LevelPipelineScriptable pipeline;
    for (const std::string& path : kBonus) pipeline.BonusScenes.push_back({path});
    return pipeline;
  }
  void Played(std::initializer_list<int> which) {
    for (int i : which) Store().SetInt(kBonus[static_cast<std::size_t>(i)] + "_played", 1);
  }
  static AlternativeSecondWinScreen& Offer() { return *Success().AlternativeScreen(); }
  std::string ActivePath() { return Host().Scenes().Active()->Path(); }
};

TEST_F(BonusOffer, TwoWinsInEverySevenOfferABonusLevel) {
  Build();
  LevelPipelineScriptable pipeline = Pipeline();
  struct Case {
    int level, offset;
    bool offered;
  };
  for (const Case c : {Case{1, 0, false}, Case{2, 0, false}, Case{3, 0, true}, Case{4, 0, false},
                       Case{7, 0, true}, Case{10, 0, true}, Case{13, 0, false}, Case{14, 0, true},
                       Case{3, 2, false}, Case{5, 2, true}, Case{9, 2, true}, Case{2, 2, false}})
    EXPECT_EQ(pipeline.OffersBonusLevel(c.level, c.offset), c.offered)
        << "level " << c.level << ", offset " << c.offset;
  pipeline.BonusScenes.clear();
  EXPECT_FALSE(pipeline.OffersBonusLevel(7, 0)) << "no bonus scenes, no offer";
}

TEST_F(BonusOffer, TheBonusSceneIsThePipelinesChoiceForTheLevelWon) {
  Build();
  const LevelPipelineScriptable pipeline = Pipeline();
  struct Case {
    int level, offset;
    std::initializer_list<int> played;
    int expected;
  };
  const Case cases[] = {
      {7, 0, {}, 0},            // index (7 - 1) / 7 = 0
      {14, 0, {}, 1},           // index 1
      {21, 0, {}, 2},           // index 2
      {1, 0, {}, 0},            // the first win: 0 / 7 = 0
      {14, 0, {1}, 2},          // index 1 played: the next unplayed one
      {3, 0, {0, 1, 2}, 3},     // not all played: no shift, the first unplayed one
      {3, 0, {0, 1, 2, 3}, 2},  // all played: index 0 moved on by half the list
      {10, 0, {0, 1, 2, 3}, 3}, // index 1 + 2
      {7, 0, {0, 1, 2, 3}, 0},  // all played, no shift on a multiple of the step
      {9, 2, {}, 0},            // "bonus_offset" 2: as level 7
      {16, 2, {}, 1},           // as level 14
      {1, 3, {}, 0},            // d = -2: (-3) / 7 truncates to 0
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    Played(c.played);
    EXPECT_EQ(AlternativeSecondWinScreen::BonusScenePath(pipeline, c.level, c.offset),
              kBonus[static_cast<std::size_t>(c.expected)])
        << "level " << c.level << ", offset " << c.offset;
  }
}

TEST_F(BonusOffer, OnlyAWatchedVideoOpensTheBonusSceneAndMarksItPlayed) {
  bonusScenes = kBonus;
  startLevel = 6;  // winning the seventh level
  Build();
  Store().SetInt(kBonus[0] + "_played", 1);
  Win();
  ASSERT_NE(Success().AlternativeScreen(), nullptr) << "the seventh win offers a bonus level";
  Success().OnContinueButton();
  StepSeconds(0.4);
  EXPECT_TRUE(Offer().IsShown());
  EXPECT_FLOAT_EQ(Offer().Object().GetComponent<engine::GroupAlpha>()->alpha, 1.f);
  EXPECT_FALSE(Success()._secondPanelGroup->Object().ActiveInHierarchy()) << "in its place";

  Offer().PlayRVButton->OnClick.Notify();
  Offer().PlayRVButton->OnClick.Notify();  // a quick second press
  EXPECT_EQ(HandEndedAds::asked, std::vector<std::string>{"WinScreenBonusLevel"});
  StepFrames(2);
  EXPECT_EQ(loads, 0) << "nothing before the video is watched";
  HandEndedAds::End(true);
  StepFrames(2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(ActivePath(), kBonus[1]) << "index 0 is played: the next unplayed one";
  EXPECT_EQ(Store().GetInt(kBonus[1] + "_played", 0), 1);
}

TEST_F(BonusOffer, AVideoThatPaysNothingOpensNothing) {
  bonusScenes = kBonus;
  startLevel = 6;
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "failed" : "no video");
    Build();
    HandEndedAds::fill = starts;
    Win();
    Success().OnContinueButton();
    StepSeconds(0.4);
    Offer().PlayRVButtonCallback();
    HandEndedAds::End(false);
    StepFrames(2);
    EXPECT_EQ(loads, 0);
    for (const std::string& path : kBonus) EXPECT_EQ(Store().GetInt(path + "_played", 0), 0);
    // A failed video leaves the button inert; one that never started leaves it usable.
    Offer().PlayRVButtonCallback();
    EXPECT_EQ(HandEndedAds::asked.size(), starts ? 1u : 2u);
    // NO THANKS: the success screen's continue goes on as usual.
    StepSeconds(0.2);
    Success().OnContinueButton();
    StepFrames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActivePath(), "scenes/test/Level.scene");
  }
}

}  // namespace
