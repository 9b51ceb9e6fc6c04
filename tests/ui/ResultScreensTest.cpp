// The result screens as the levels build them, in a small level scene of their own: the success
// screen's reveal read off its groups, its stars and star sounds, the skip, the double-tap guard
// and the bonus title; the failure screen's consolation banked step by step and its replay; the
// coin counter and the coin flight; and the scoring rule that turns the steps' reports into stars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/ResultScreens.h"
#include "content/ui/UiKit.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/UIManager.h"
#include "engine/anim/AudioEvents.h"
#include "engine/log/Log.h"
#include "gameplay/score/LevelScoring.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"
#include "ui/CoinsTranslateAnim.h"
#include "ui/CurrencyPanel.h"
#include "ui/CustomizableFailureView.h"
#include "ui/CustomizableSuccesView.h"

namespace {

// The two payments go into the level design, so the tests know exactly what a win and a loss must
// add to the balance.
constexpr int kReward = 40;
constexpr int kConsolation = 10;
constexpr int kBalance = 100;  // coins the player has before the level ends

// The star sounds heard (or not) while it lives: whether each was muted.
class StarSounds {
 public:
  // Create it before the level ends, or early star sounds are missed. The handler keeps a pointer
  // to this object, so the object must not be moved or copied.
  StarSounds() {
    m_Id = engine::AudioEvents::OnPlay().Subscribe([this](const engine::SoundCall& call) {
      if (call.name == CustomizableSuccesView::kStarSound) muted.push_back(call.muted);
    });
  }
  // Without this the event would go on calling a handler whose object is gone.
  ~StarSounds() { engine::AudioEvents::OnPlay().Unsubscribe(m_Id); }
  // One entry for each star sound in the order played, so the size counts the sounds, muted ones
  // included.
  std::vector<bool> muted;

 private:
  engine::SubscriptionId m_Id = 0;
};

// A test calls Build, may report faults or change settings, and then calls End with the result.
// From there it reads the views at set times after the end.
class ResultScreens : public testing_support::HostFixture {
 protected:
  // A member because the build callback reads it each time the scene is built, and that happens
  // again when a continue loads the level anew.
  content::LevelDesign design;
  // Scene loads since Build finished. A continue that gets through adds one, an ignored one adds
  // none.
  int loads = 0;

  void Build(bool bonus = false) {
    design.reward = kReward;
    design.consolation = kConsolation;
    design.bonus = bonus;
    engine::BuildList list;
    list.Add("scenes/test/Level.scene", [this](engine::Scene& s) {
      engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
      canvas.AddComponent<UIManager>();
      auto& effects = s.CreateObject("Sounds").AddComponent<engine::AudioSource>();
      content::ui::BuildResultScreens(canvas, design, effects);
      engine::SceneObject& o = s.CreateObject("Managers");
      o.AddComponent<GlobalStateManager>();
      auto vars = std::make_shared<DemoLevelingVariables>();
      // The list has only one scene, so going on to another level has to load that same scene
      // again.
      vars->LevelPipeline.ReloadSameScene = true;
      o.AddComponent<DemoLevelingManager>().m_LevelingVariables = vars;
      o.AddComponent<GameManager>().SetIsBonusLevel(design.bonus);
    });
    MakeHost(std::move(list));
    Host().Scenes().OnSceneLoading.Subscribe([this](const engine::BuildList::Entry&) { ++loads; });
    // Stored before the start, so the balance is already there when the managers come up.
    Host().Store().SetInt("Currency", kBalance);
    Host().Start(0);
    // The subscription is older than the start, so the first load may have been counted too. The
    // tests count from zero after it.
    loads = 0;
    StepFrames(2);
    GlobalStateManager::Instance()->ChangeGameState(GameState::GAME);
    StepFrames(2);
  }

  static GameManager& Game() { return *GameManager::Instance(); }
  static LevelScoring& Scoring() { return *LevelScoring::Instance(); }
  // Valid only after Build, which puts this kind of view in the scene. With another kind, or none,
  // the cast would give null and the dereference would be invalid.
  static CustomizableSuccesView& Success() {
    return *dynamic_cast<CustomizableSuccesView*>(SuccessView::Instance());
  }
  static CustomizableFailureView& Failure() {
    return *dynamic_cast<CustomizableFailureView*>(FailureView::Instance());
  }
  static void End(GameState state) { GlobalStateManager::Instance()->ChangeGameState(state); }
  static float Alpha(const engine::Ref<engine::GroupAlpha>& group) { return group->alpha; }

  // Steps to `seconds` after the level ended (`ended` is Time() then).
  void StepTo(double ended, double seconds) {
    // Aims at a fixed moment after the end, so frame rounding does not add up over several calls,
    // and a moment already past takes no step. The small allowance keeps a rounding error in the
    // clock from costing an extra frame.
    while (Host().Time().Time() < ended + seconds - 1e-6)
      StepFrames(1);
  }
};

TEST_F(ResultScreens, TheRevealShowsEachGroupOnTimeAndPaysTheRewardOnce) {
  Build();
  StarSounds stars;
  End(GameState::SUCCESS);
  const double t0 = Host().Time().Time();
  CustomizableSuccesView& view = Success();
  EXPECT_EQ(view._levelCompletedLabel->text, "LEVEL 1 COMPLETED");
  // The level shown as 1 is stored under index 0. No fault was reported, so it is worth all three
  // stars.
  EXPECT_EQ(Host().Store().GetInt("LevelScore0", -1), 3);
  EXPECT_EQ(Host().Store().GetInt("Highscore", -1), 3);

  struct Reveal {
    const engine::Ref<engine::GroupAlpha>* group;
    double starts;  // seconds after the win; each fade lasts 0.5 s
  };
  const Reveal reveals[] = {{&view._scoreGroup, 2.0},
                            {&view._messageGroup, 4.0},
                            {&view._RewardGroup, 6.0},
                            {&view._continueButtonGroup, 8.0}};
  for (const Reveal& r : reveals) {
    // Each group is looked at 0.05 s before its fade starts and 0.05 s after it should have ended.
    // For the score group that is 1.95 s and 2.55 s.
    StepTo(t0, r.starts - 0.05);
    EXPECT_EQ(Alpha(*r.group), 0.f) << "before " << r.starts << " s";
    StepTo(t0, r.starts + 0.55);
    EXPECT_EQ(Alpha(*r.group), 1.f) << "after " << r.starts << " s";
    // The three sounds are due at 2.26, 2.52 and 2.78 s, well before this check at 4.55 s.
    if (r.starts == 4.0) {
      EXPECT_EQ(stars.muted.size(), 3u) << "a star sound each, 0.26 s apart, from 2.26 s";
    } else if (r.starts == 6.0) {
      // At 6.55 s the reward is on screen but not yet in the balance. By the next group, at 8.55
      // s, it must have been added exactly once.
      EXPECT_EQ(Game().Currency(), kBalance) << "the coins are still flying";
    } else if (r.starts == 8.0) {
      EXPECT_EQ(Game().Currency(), kBalance + kReward);
    }
  }
  EXPECT_EQ(stars.muted, std::vector<bool>(3, false));
  EXPECT_FALSE(view._skipAnimationsCollider->ActiveSelf()) << "put away by the continue's fade";
  EXPECT_EQ(view._rewardText->text, std::to_string(kReward));
  for (const auto& star : view._stars)
    EXPECT_TRUE(star->ActiveSelf());
  EXPECT_EQ(view._niceMessageImage->sprite, "word_perfect");
  // The shown counter follows the balance with a delay, so it is checked later than the balance
  // itself.
  StepTo(t0, 11.0);
  EXPECT_EQ(Game().DisplayedCurrency(), kBalance + kReward) << "the counter rolled up";
}

TEST_F(ResultScreens, ScoreZeroLightsNoStarPlaysNoSoundButStillStamps) {
  Build();
  // Every fault the rule knows: misses, an over-filled breath, a slow placement.
  for (int i = 0; i < 3; ++i)
    Scoring().ReportMissedCompression();
  Scoring().ReportBreath(1.6f);
  Scoring().ReportPlacementStarted();
  // The clock has to run between the two reports, because the time between them is what makes the
  // placement slow.
  StepSeconds(16.0);
  Scoring().ReportPlacementEnded();
  StarSounds stars;
  End(GameState::SUCCESS);
  const double t0 = Host().Time().Time();
  CustomizableSuccesView& view = Success();
  // Three kinds of fault cost a star each, so 3 - 3 leaves 0.
  EXPECT_EQ(Game().Score(), 0);
  for (const auto& star : view._stars)
    EXPECT_FALSE(star->ActiveSelf());
  auto* animator = view._scoreStarsModule->GetComponent<engine::AnimationController>();
  ASSERT_NE(animator, nullptr);
  // The checks at 1.9 s and 2.1 s bracket the start of the score group at 2.0 s, which is when the
  // stamp is triggered.
  StepTo(t0, 1.9);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  StepTo(t0, 2.1);
  EXPECT_EQ(animator->CurrentStateName(), "Stamp") << "the trigger fires whatever the score";
  StepTo(t0, 4.0);
  EXPECT_TRUE(stars.muted.empty());
  EXPECT_EQ(view._niceMessageImage->sprite, "word_saved");
  EXPECT_EQ(Host().Store().GetInt("LevelScore0", -1), 0);
}

// Only "sound_on" = 1 is heard; any other value plays the stars muted (still in the trace).
class StarSoundSetting : public ResultScreens, public testing::WithParamInterface<int> {};

TEST_P(StarSoundSetting, OnlyOneLetsTheStarsBeHeard) {
  Build();
  // Changed after the scene is up, so the setting has to be read when the stars play and not once
  // at the start.
  Host().Store().SetInt("sound_on", GetParam());
  StarSounds stars;
  End(GameState::SUCCESS);
  StepSeconds(3.5);
  // The number of sounds is the same for every setting; only their muted flag differs. At 3.5 s
  // the last star, due at 2.78 s, has been played.
  EXPECT_EQ(stars.muted, std::vector<bool>(3, GetParam() != 1));
}

// 2 and -1 are there to show that a non-zero value is not enough.
INSTANTIATE_TEST_SUITE_P(SoundOn, StarSoundSetting, testing::Values(1, 0, 2, -1));

TEST_F(ResultScreens, TheSkipEndsEveryFadeAtOnceButTheCountersKeepTheirTime) {
  Build();
  StarSounds stars;
  End(GameState::SUCCESS);
  const double t0 = Host().Time().Time();
  CustomizableSuccesView& view = Success();
  StepTo(t0, 1.0);
  // Fires the button's own click event, so what the view attached to it is tested as well.
  view._skipAnimationsCollider->GetComponent<engine::Button>()->OnClick.Notify();
  StepFrames(1);
  EXPECT_FALSE(view._skipAnimationsCollider->ActiveSelf());
  for (const auto* group :
       {&view._scoreGroup, &view._messageGroup, &view._RewardGroup, &view._continueButtonGroup})
    EXPECT_EQ(Alpha(*group), 1.f);
  // The skip only completes the fades. The star sounds, the reward's count and its payment keep
  // their places on the timeline, the payment falling between 7.3 and 7.5 s as these checks
  // require.
  StepTo(t0, 2.2);
  EXPECT_TRUE(stars.muted.empty()) << "the stars still wait for their time";
  StepTo(t0, 5.9);
  EXPECT_EQ(view._rewardText->text, "0");
  StepTo(t0, 7.3);
  EXPECT_EQ(Game().Currency(), kBalance);
  StepTo(t0, 7.5);
  EXPECT_EQ(Game().Currency(), kBalance + kReward);
  EXPECT_EQ(stars.muted.size(), 3u);
}

TEST_F(ResultScreens, TwoContinueTapsWithinATenthOfASecondCountOnce) {
  Build();
  End(GameState::SUCCESS);
  // The continue group fades in from 8.0 to 8.5 s, so the button is fully shown by now.
  StepSeconds(8.6);
  // Starts only here, so it holds the log lines of the two taps and nothing from the reveal.
  engine::LogCapture log;
  // Both before the frame ends, when the scene is replaced: the second is dropped by the guard
  // before it reaches the base view at all.
  Success().OnContinueButton();
  Success().OnContinueButton();
  EXPECT_EQ(log.Count("Succes view : Continue !False"), 1u);
  EXPECT_EQ(log.Count("Succes view : Continue !True"), 0u) << "the second tap never got through";
  StepFrames(1);
  EXPECT_EQ(loads, 1);
}

TEST_F(ResultScreens, AContinueBeforeTheMessageShowsIsIgnoredAndAHurriedOneStillPays) {
  Build();
  End(GameState::SUCCESS);
  StepSeconds(3.0);
  // At 3.0 s the message group, which starts at 4.0 s, is still hidden, so this tap must have no
  // effect.
  Success().OnContinueButton();
  StepFrames(1);
  EXPECT_EQ(loads, 0) << "the message is not visible yet";
  StepSeconds(1.6);  // the message is in, the reward not yet
  // Makes sure nothing has been paid yet, so that the coins checked next can only come from the
  // tap.
  ASSERT_EQ(Game().Currency(), kBalance);
  Success().OnContinueButton();
  // Checked before any frame runs: the reward has to be in the balance before the scene is
  // replaced, or the hurried player would lose it.
  EXPECT_EQ(Game().Currency(), kBalance + kReward);
  StepFrames(1);
  EXPECT_EQ(loads, 1);
}

TEST_F(ResultScreens, ABonusLevelHasItsOwnTitleAndNoLevelScore) {
  Build(/*bonus=*/true);
  End(GameState::SUCCESS);
  EXPECT_EQ(Success()._levelCompletedLabel->text, "BONUS LEVEL COMPLETED");
  EXPECT_FALSE(Host().Store().HasKey("LevelScore0"));
  // The bonus level leaves no score of its own, but its three stars still go into the high score.
  EXPECT_EQ(Host().Store().GetInt("Highscore", -1), 3);
}

TEST_F(ResultScreens, TheFailureBanksTheConsolationStepByStepAndPlaysTheLevelAgain) {
  Build();
  End(GameState::FAILURE);
  const double t0 = Host().Time().Time();
  CustomizableFailureView& view = Failure();
  EXPECT_EQ(view._levelLabel->text, "LEVEL 1 FAILED");
  EXPECT_EQ(view._failMessageImage->sprite, "word_oops");
  EXPECT_EQ(view._emojiImage->sprite, "emoji_sad");
  StepTo(t0, 1.0);
  EXPECT_EQ(Alpha(view._continueButtonGroup), 1.f) << "the retry button is there from the start";
  // The button can be seen, but the view ignores it this early. Being visible is not what allows a
  // continue here.
  view.OnContinueButton();
  StepFrames(1);
  EXPECT_EQ(loads, 0) << "not before the header shows";

  // Records the balance each time it changes, starting from the one before any payment.
  std::vector<int> balances{Game().Currency()};
  while (Host().Time().Time() < t0 + 7.0) {
    StepFrames(1);
    if (Game().Currency() != balances.back()) balances.push_back(Game().Currency());
  }
  // Six entries mean at least five separate payments. For a consolation of 10 the list runs from
  // 100 to 110 and rises at each entry.
  ASSERT_GE(balances.size(), 6u) << "banked in steps, each one stored";
  EXPECT_EQ(balances.front(), kBalance);
  EXPECT_EQ(balances.back(), kBalance + kConsolation);
  for (std::size_t i = 1; i < balances.size(); ++i)
    EXPECT_GT(balances[i], balances[i - 1]);
  EXPECT_EQ(Host().Store().GetInt("LevelScore0", -1), -1) << "a lost level scores nothing";

  // The same call that was ignored at 1.0 s now loads the level again.
  view.OnContinueButton();
  StepFrames(1);
  EXPECT_EQ(loads, 1);
}

// The counter shows every change of the balance, whoever made it.
struct Roll {
  int from;
  int to;
  // How far the counter must move at each change, up or down.
  int step;
};

class CounterRoll : public ResultScreens, public testing::WithParamInterface<Roll> {};

TEST_P(CounterRoll, RollsInEvenStepsToExactlyTheNewBalance) {
  Build();
  const Roll& roll = GetParam();
  Game().SetCurrency(roll.from);
  // Lets the roll to the first value finish, so that the second one starts from a known number.
  StepSeconds(2.0);
  ASSERT_EQ(Game().DisplayedCurrency(), roll.from);
  Game().SetCurrency(roll.to);
  std::vector<int> shown{roll.from};
  // The limit of 200 frames turns a counter that never arrives into a failed assertion instead of
  // an endless loop.
  for (int i = 0; i < 200 && Game().DisplayedCurrency() != roll.to; ++i) {
    StepFrames(1);
    if (Game().DisplayedCurrency() != shown.back()) shown.push_back(Game().DisplayedCurrency());
  }
  ASSERT_EQ(shown.back(), roll.to);
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_EQ(std::abs(shown[i] - shown[i - 1]), roll.step) << "step " << i;
  // The panel is reached through the coin flight: the point where the coins land is a child of the
  // object that carries the CurrencyPanel. Its label has to agree with the manager's number.
  const engine::Label& label = *Success()
                                    ._coinsTranslateAnim->_endPos->Object()
                                    .Parent()
                                    ->GetComponent<CurrencyPanel>()
                                    ->_currencyText;
  EXPECT_EQ(label.text, std::to_string(roll.to));
}

// The expected steps fit a twentieth of the change, rounded down and at least 1: 100 gives 5, 40
// gives 2, 30 gives 1, and 7 would give 0 and so takes 1.
INSTANTIATE_TEST_SUITE_P(Changes, CounterRoll,
                         testing::Values(Roll{0, 100, 5}, Roll{0, 7, 1}, Roll{100, 60, 2},
                                         Roll{10, 40, 1}));

TEST_F(ResultScreens, ABalanceThatDropsDuringARollStopsTheCounterThere) {
  Build();
  Game().SetCurrency(0);
  StepSeconds(1.0);
  Game().SetCurrency(100);
  StepSeconds(0.2);
  const int shown = Game().DisplayedCurrency();
  // The roll must be under way and still below 50. Otherwise the drop would not fall in the middle
  // of it and the test would prove nothing.
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 50);
  Game().SetCurrency(50);
  // Keeps the highest number shown, so that running past 50 towards the old target and coming back
  // would be noticed.
  int most = shown;
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    most = std::max(most, Game().DisplayedCurrency());
  }
  EXPECT_EQ(most, 50);
  EXPECT_EQ(Game().DisplayedCurrency(), 50);
}

TEST_F(ResultScreens, TheCoinFlightSpawnsAtMost25AndLeavesTheBalanceAlone) {
  Build();
  CoinsTranslateAnim& flight = *Success()._coinsTranslateAnim;
  flight.PlayAnim(3);
  EXPECT_EQ(flight.CoinsAlive(), 3);
  flight.PlayAnim(500);
  // Coins from both calls are in the air together: 3 + 25 = 28. The limit applies to each call,
  // not to the total.
  EXPECT_EQ(flight.CoinsAlive(), 28);
  flight.PlayAnim(0);
  EXPECT_EQ(flight.CoinsAlive(), 28);
  StepSeconds(1.5);
  EXPECT_EQ(flight.CoinsAlive(), 0) << "every coin landed";
  EXPECT_EQ(Game().Currency(), kBalance);

  // With this on, each landing coin adds 5, so the balance grows by 25 * 5 = 125, not by the 500
  // asked for.
  flight.AddCoinOnDestroy = true;
  flight.PlayAnim(500);
  StepSeconds(1.5);
  EXPECT_EQ(Game().Currency(), kBalance + 25 * 5);
}

// The stars a level is worth, from what the steps reported.
struct Played {
  int misses;
  float breathFill;         // the fullest breath let go, 0 for none
  double placementSeconds;  // 0 for no placement
  int stars;
};

class ScoringRule : public ResultScreens, public testing::WithParamInterface<Played> {};

TEST_P(ScoringRule, EachKindOfFaultCostsOneStar) {
  Build();
  const Played& p = GetParam();
  for (int i = 0; i < p.misses; ++i)
    Scoring().ReportMissedCompression();
  if (p.breathFill > 0.f) Scoring().ReportBreath(p.breathFill);
  if (p.placementSeconds > 0.0) {
    Scoring().ReportPlacementStarted();
    // The placement is timed by the host's clock, so the seconds have to be stepped through
    // between the two reports.
    StepSeconds(p.placementSeconds);
    Scoring().ReportPlacementEnded();
  }
  // Read before the end and then compared with the score that the win takes over.
  EXPECT_EQ(Scoring().Stars(), p.stars);
  End(GameState::SUCCESS);
  EXPECT_EQ(Game().Score(), p.stars);
  // The coins do not depend on the stars: a level with none pays the same reward.
  EXPECT_EQ(Game().Reward(), kReward);
}

// Two misses, a breath of 1.25 and 12 s are still free, while three misses, 1.35 and 16 s cost a
// star each. In the last row nine misses cost no more than three do: with the other two faults the
// result is exactly 0.
INSTANTIATE_TEST_SUITE_P(Plays, ScoringRule,
                         testing::Values(Played{0, 0.f, 0.0, 3}, Played{2, 1.25f, 12.0, 3},
                                         Played{3, 0.f, 0.0, 2}, Played{0, 1.35f, 0.0, 2},
                                         Played{0, 1.f, 16.0, 2}, Played{9, 1.9f, 30.0, 0}));

}  // namespace
