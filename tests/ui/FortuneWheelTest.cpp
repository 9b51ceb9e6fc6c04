// The fortune wheel in the success screen's reward group: the sector under the needle, the
// multiplied reward paid for a watched video and the plain one for the regular button, each once
// and 0.5 s before the screen goes on, and what a video that pays nothing leaves.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "AfterWinFixture.h"
#include "ui/WinScreenPlan.h"

namespace {

using testing_support::HandEndedAds;

// Coins stored before the win. The payments are checked as this amount plus what the wheel gave.
constexpr int kBalance = 100;

// Each test starts just after a win that brought up the wheel, with its reward at kReward. Most
// tests then call ButtonClicked directly; true stands for the video button and false for the
// regular one.
class FortuneWheel : public testing_support::AfterWinFixture {
 protected:
  // The order matters: the start level is set before Build, and the balance is stored before Win.
  // The assertions stop a test at once if the wheel did not come up, since nothing after them
  // would mean anything. Two tests build the level again themselves, and one calls this method for
  // each of its cases.
  void SetUp() override {
    startLevel = 3;  // the fourth level's win has the wheel
    Build();
    Store().SetInt("Currency", kBalance);
    Win();
    ASSERT_TRUE(Success()._showFortuneWheel);
    ASSERT_TRUE(Wheel().Object().ActiveInHierarchy());
    ASSERT_EQ(Wheel().reward, kReward);
  }
  int Balance() { return Store().GetInt("Currency", 0); }
  static engine::Transform& Needle() { return Wheel().arrowRectangle->Object().GetTransform(); }
  static float NeedleZ() { return Needle().LocalEulerAngles().z; }
};

TEST_F(FortuneWheel, TheSectorUnderTheNeedleChoosesTheMultiplier) {
  RV_FortuneWheel& wheel = Wheel();
  // Without this the needle would swing on during the stepped frame and leave the angle set by
  // hand.
  wheel.StopRotation();
  // Four different multipliers, so that each product names one sector.
  wheel.multiplicator_1 = 11;
  wheel.multiplicator_2 = 22;
  wheel.multiplicator_3 = 33;
  wheel.multiplicator_4 = 44;
  struct Case {
    float degrees;
    int multiplier;
  };
  // The pairs sit close to the borders: the first sector gives way to the second between 40 and 36
  // degrees, the second to the third between -23 and -24, the third to the fourth between -67 and
  // -68. For example, -24 must give 33 * kReward.
  for (const Case c :
       {Case{40.f, 11}, Case{85.f, 11}, Case{0.f, 22}, Case{36.f, 22}, Case{-23.f, 22},
        Case{-24.f, 33}, Case{-67.f, 33}, Case{-68.f, 44}, Case{-85.f, 44}}) {
    Needle().SetLocalEulerAngles({0.f, 0.f, c.degrees});
    StepFrames(1);
    EXPECT_EQ(wheel.reward_multiplicated, c.multiplier * kReward) << c.degrees;
    EXPECT_EQ(wheel.rvRewardText->text, std::to_string(c.multiplier * kReward)) << c.degrees;
  }
  // The product is worked out again from the current reward, so a zero reward shows as zero in the
  // next frame.
  wheel.reward = 0;
  StepFrames(1);
  EXPECT_EQ(wheel.reward_multiplicated, 0);
}

TEST_F(FortuneWheel, TheNeedleSwingsAcrossTheDialAndTheRegularButtonPopsInAfterTwoSeconds) {
  float lowest = 0.f, highest = 0.f;
  engine::SceneObject& regular = *Wheel().delayedButton;
  // Read before the button pops in, as the size it has to have at the end.
  const glm::vec3 scale = regular.GetTransform().LocalScale();
  for (int i = 0; i < 60 * 4; ++i) {
    StepFrames(1);
    float z = NeedleZ();
    // Angles may be read as 0 to 360, so the left half of the swing is folded to negative values:
    // 350 becomes -10.
    if (z > 180.f) z -= 360.f;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
    // The button must stay away for the first 115 frames, a few short of two seconds.
    if (i < 60 * 2 - 5) {  // two frames went by in the win
      ASSERT_FALSE(regular.ActiveSelf()) << "frame " << i;
    }
  }
  // The angle is sampled once a frame and can miss the exact turning point, hence the tolerance.
  EXPECT_NEAR(highest, RV_FortuneWheel::kSwingDegrees, 1.5f);
  EXPECT_NEAR(lowest, -RV_FortuneWheel::kSwingDegrees, 1.5f);
  EXPECT_TRUE(regular.ActiveSelf());
  EXPECT_FLOAT_EQ(regular.GetTransform().LocalScale().x, scale.x) << "back to full size";
}

TEST_F(FortuneWheel, ItsButtonsTakeTapsOnlyOnceTheWheelIsShown) {
  // A real press at the centre of the button's screen rectangle, so that the UI decides whether
  // the button gets it. Calling ButtonClicked would bypass that. Press and release go in separate
  // frames.
  const auto tap = [this] {
    const engine::Rect r = Wheel()
                               .Object()
                               .FindChild("WheelVideoButton")
                               ->GetComponent<engine::LayoutRectangle>()
                               ->ScreenRect();
    const glm::vec2 at{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
    Host().Input().Push({engine::InputEvent::Type::PointerDown, at, ""});
    StepFrames(1);
    Host().Input().Push({engine::InputEvent::Type::PointerUp, at, ""});
    StepFrames(1);
  };
  // Replaces the level won in SetUp with a fresh one, whose reward group is still waiting to fade
  // in.
  Build();
  Win(false);  // the reward group fades in at 6 s
  StepSeconds(1.0);
  tap();  // hurrying the reveal
  EXPECT_TRUE(HandEndedAds::asked.empty());
  EXPECT_TRUE(Wheel().Swinging());
  StepSeconds(6.0);
  tap();
  EXPECT_EQ(HandEndedAds::asked, std::vector<std::string>{"WinScreenFortuneWheel"});
}

TEST_F(FortuneWheel, AWatchedVideoStopsTheNeedleAndPaysTheMultipliedRewardOnce) {
  StepSeconds(1.3);
  Wheel().ButtonClicked(true);
  EXPECT_EQ(HandEndedAds::asked, std::vector<std::string>{"WinScreenFortuneWheel"});
  const float stoppedAt = NeedleZ();
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(NeedleZ(), stoppedAt) << "stopped while the video plays";
  const int multiplied = Wheel().reward_multiplicated;
  // The amount on offer has to match the angle where the needle stopped, so the player is paid
  // what the dial shows.
  EXPECT_EQ(multiplied, Wheel().MultiplierAt(stoppedAt) * kReward);
  Wheel().ButtonClicked(true);  // later presses of the video button do nothing
  EXPECT_EQ(HandEndedAds::asked.size(), 1u);

  HandEndedAds::End(true);
  Wheel().HandleFortuneWheelReward(true);  // a second callback pays nothing more
  // The checks at 0.45 s and 0.55 s bracket the half second between the end of the video and the
  // payment.
  StepSeconds(0.45);
  EXPECT_EQ(Balance(), kBalance) << "the coins are flying";
  EXPECT_FALSE(Success().SecondPanelShown());
  StepSeconds(0.1);
  EXPECT_EQ(Balance(), kBalance + multiplied);
  EXPECT_TRUE(Success().SecondPanelShown()) << "the screen went on by itself";
}

TEST_F(FortuneWheel, TheRegularButtonPaysThePlainRewardThenOnlyGoesOn) {
  // Just past the two seconds after which the regular button appears.
  StepSeconds(2.1);
  Wheel().ButtonClicked(false);
  EXPECT_TRUE(HandEndedAds::asked.empty());
  EXPECT_TRUE(Wheel().Swinging()) << "the needle swings on";
  StepSeconds(0.2);
  // Pressed again within the coins' flight: banked at once, once, and on to the second panel.
  Wheel().ButtonClicked(false);
  EXPECT_EQ(Balance(), kBalance + kReward);
  EXPECT_TRUE(Success().SecondPanelShown());
  // Long enough for the first press's delayed payment and continue to come due, had the second
  // press left them running.
  StepSeconds(1.0);
  EXPECT_EQ(Balance(), kBalance + kReward);
  EXPECT_EQ(loads, 0) << "the flight's own continue does not skip the second panel";
}

TEST_F(FortuneWheel, AVideoThatPaysNothingLeavesThePlainReward) {
  struct Case {
    const char* name;
    bool starts;  // the network had a video
  };
  for (const Case c : {Case{"failed", true}, Case{"no video", false}}) {
    SCOPED_TRACE(c.name);
    // Called again so that each case has its own win and an unspent wheel.
    SetUp();
    HandEndedAds::fill = c.starts;
    StepSeconds(2.1);
    Wheel().ButtonClicked(true);
    if (c.starts) {
      HandEndedAds::End(false);
      EXPECT_FALSE(Wheel().Swinging()) << "stopped where it was";
    } else {
      EXPECT_TRUE(Wheel().Swinging());
      EXPECT_FALSE(Wheel().ButtonAccepted()) << "the video button can be pressed again";
    }
    // Twice the usual payment delay, so a payment that was merely late would show here.
    StepSeconds(1.0);
    EXPECT_EQ(Balance(), kBalance);
    Wheel().ButtonClicked(false);
    StepSeconds(0.6);
    EXPECT_EQ(Balance(), kBalance + kReward);
    EXPECT_TRUE(Success().SecondPanelShown());
  }
}

// Levels are counted from 1 here, while the fixture's startLevel counts from 0: its 3 is the level
// 4 of this list.
TEST(WinScreenPlanRule, TheWheelComesEverySecondLevelFromTheFourth) {
  const WinScreenPlan plan;
  std::vector<int> wheels;
  for (int level = 1; level <= 10; ++level)
    if (plan.WheelFor(level)) wheels.push_back(level);
  EXPECT_EQ(wheels, (std::vector<int>{4, 6, 8, 10}));
}

TEST_F(FortuneWheel, ABonusLevelPaysThroughTheWheelAndAReplayPaysPlainly) {
  struct Case {
    const char* name;
    bool bonus;
    int launched;
    int start;  // the saved level: a first win pays plainly, a fourth through the wheel
    bool wheel;
  };
  // The saved level alone would give the opposite answer in both cases: 0 is the first level,
  // which has no wheel, and 3 is the fourth, which has one. So the bonus flag and the launched
  // level must decide.
  for (const Case c : {Case{"bonus", true, -1, 0, true}, Case{"replay", false, 1, 3, false}}) {
    startLevel = c.start;
    Build();
    // Both are set after Build, which creates the manager, and before Win, where the wheel is
    // chosen.
    GameManager::Instance()->SetIsBonusLevel(c.bonus);
    GameManager::Instance()->SetLaunchedLevel(c.launched);
    Win();
    EXPECT_EQ(Success()._showFortuneWheel, c.wheel) << c.name;
  }
}

}  // namespace
