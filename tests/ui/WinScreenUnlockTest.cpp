// The unlock progression on the success screen's second panel, win after win: the gauge's gains
// per win and per video, the unlock past full, the taste of a declined full item and its end, the
// two switches, and what a video that pays nothing leaves.
#include <gtest/gtest.h>

#include "AfterWinFixture.h"
#include "engine/log/Log.h"

namespace {

using testing_support::HandEndedAds;

// Plays whole wins through the success screen's second panel and checks what each one leaves in
// the store, the inventory and the design events. A typical test wins up to the panel, then
// watches a video or leaves, and the next win starts from what that stored: a fill ratio per item,
// "CurrentWinscreenObject" for the item on offer and "tasting_skin" for the item lent, -1 when
// none is. Several tests write a ratio first, to start close to full instead of playing the
// earlier wins. The last test needs no scene and checks the percent text alone.
class UnlockProgression : public testing_support::AfterWinFixture {
 protected:
  void SetUp() override { Build(); }
  // An item that has gained nothing has no stored key and reads as 0.
  float Ratio(int index) { return Store().GetFloat(WinScreenUnlock::RatioKey(index), 0.f); }
  static std::string Gauge() { return Unlock().jaugeText->text; }
  static std::string Button() { return Unlock().buttonText->text; }
  static bool Active(const engine::Ref<engine::SceneObject>& o) { return o->ActiveInHierarchy(); }
  // Taps the second panel's video button and ends the video.
  static void WatchVideo(bool watched = true) {
    // The tap only asks for the video. Its outcome arrives with End, so a test can look at a
    // refused or abandoned video as well as a paid one.
    Unlock().RV_ButtonClicked();
    HandEndedAds::End(watched);
  }
};

TEST_F(UnlockProgression, EachWinAndEachVideoGrowTheGaugeOfTheSameItem) {
  const int perWin = Unlock().fillIncrementPerLevel;
  const int perVideo = Unlock().fillIncrementPerRV;
  ASSERT_EQ(perWin + perVideo, 40) << "the cases below are for the levels' gains of 20 and 20";
  WinToSecondPanel();
  EXPECT_TRUE(Success()._secondPanelGroup->Object().ActiveInHierarchy());
  EXPECT_FALSE(Success()._firstPanelGroup->Object().ActiveInHierarchy());
  EXPECT_EQ(Unlock().ShownItemIndex(), 0);
  // One win adds 20 points, stored as 0.2. The gauge shows that total, while the button shows what
  // the video would add on top.
  EXPECT_FLOAT_EQ(Ratio(0), 0.2f);
  EXPECT_EQ(Gauge(), "20%");
  EXPECT_EQ(Button(), "+ 20%");
  EXPECT_FLOAT_EQ(Unlock().jauge_fill->fillAmount, 0.2f) << "filled over 0.8 s";
  EXPECT_TRUE(Active(Unlock().rvGroup));
  EXPECT_FALSE(Active(Unlock().continueGroup));

  WatchVideo();
  // 0.2 + 0.2 = 0.4 is still short of full, so the video is asked for under the progression name.
  // Comparing the whole list also proves that it was asked for once.
  EXPECT_EQ(HandEndedAds::asked, std::vector<std::string>{"WinScreenUnlockRewardProgression"});
  EXPECT_EQ(designEvents.back(), "WinScreenUnlockRewardProgression:SleeveA");
  EXPECT_FLOAT_EQ(Ratio(0), 0.4f);
  EXPECT_EQ(Gauge(), "40%");
  EXPECT_FALSE(Active(Unlock().rvGroup));
  EXPECT_TRUE(Active(Unlock().continueGroup));
  LeavePanel();

  WinToSecondPanel();
  EXPECT_EQ(Unlock().ShownItemIndex(), 0);
  // 0.4 + 0.2: the ratio outlives the panel, and leaving below full keeps the same item on offer.
  EXPECT_FLOAT_EQ(Ratio(0), 0.6f);
  EXPECT_EQ(Gauge(), "60%");
}

TEST_F(UnlockProgression, AVideoThatFillsTheGaugeShowsFullButOnlyAVideoPastFullUnlocks) {
  Store().SetFloat(WinScreenUnlock::RatioKey(0), 0.6f);
  WinToSecondPanel();  // 0.8
  WatchVideo();        // 1.0: full, not past it
  // The name depends on where the video takes the gauge: reaching 1.0 uses the reward name,
  // although the unlock itself needs more than 1.0.
  EXPECT_EQ(HandEndedAds::asked.back(), "WinScreenUnlockReward");
  EXPECT_EQ(designEvents.back(), "WinScreenUnlockReward:SleeveA");
  EXPECT_EQ(Gauge(), "100%");
  EXPECT_FALSE(Inventory().ItemIsUnlocked(*Item(0)));
  LeavePanel();

  // Leaving after a watched video is not a decline, so nothing was lent at 1.0. That is why the
  // button below reads "Unlock" and not "Keep it".
  WinToSecondPanel();  // 1.2
  EXPECT_EQ(Unlock().ShownItemIndex(), 0) << "the item stays on offer";
  EXPECT_EQ(Button(), "Unlock");
  EXPECT_FALSE(Active(Unlock().fx));
  WatchVideo();  // 1.4
  EXPECT_TRUE(Inventory().ItemIsUnlocked(*Item(0)));
  EXPECT_EQ(Selected(), "SleeveA");
  EXPECT_TRUE(Active(Unlock().fx));
  // The offer moves to the next item at the unlock itself, before the panel is left.
  EXPECT_EQ(Store().GetInt("CurrentWinscreenObject", 0), 1);
  // The fallback 0 would mean item A, so this passes only if -1 was really stored.
  EXPECT_EQ(Store().GetInt("tasting_skin", 0), -1);
  LeavePanel();

  // The item the video made the player's own is not lent back to them: the next win moves on.
  EXPECT_EQ(Store().GetInt("tasting_skin", 0), -1);
  WinToSecondPanel();
  EXPECT_EQ(Unlock().ShownItemIndex(), 1);
  EXPECT_FALSE(Unlock().EnjoyThisSkinLabel->Object().ActiveInHierarchy());
}

TEST_F(UnlockProgression, AFailedOrRefusedVideoChangesNothingAndLeavesTheButton) {
  WinToSecondPanel();
  // Two ways to earn nothing: this video opens but is not watched to its end, and the next finds
  // no fill. Both count as asked, hence the 2 below.
  WatchVideo(false);
  HandEndedAds::fill = false;
  Unlock().RV_ButtonClicked();
  EXPECT_EQ(HandEndedAds::asked.size(), 2u);
  EXPECT_FLOAT_EQ(Ratio(0), 0.2f);
  EXPECT_EQ(Gauge(), "20%");
  EXPECT_TRUE(Active(Unlock().rvGroup));
  EXPECT_FALSE(Active(Unlock().continueGroup));
  // The win may have sent events of its own, so the last one is only required not to start with
  // the unlock prefix.
  EXPECT_TRUE(designEvents.empty() ||
              designEvents.back().rfind("WinScreenUnlock", 0) == std::string::npos);
}

TEST_F(UnlockProgression, ADeclinedFullGaugeLendsTheItemForOneLevel) {
  struct Case {
    const char* name;
    bool keepIt;  // the next win's video is watched
  };
  for (const Case c : {Case{"kept for a video", true}, Case{"given back", false}}) {
    SCOPED_TRACE(c.name);
    // The case before leaves the offer at item 1 and a changed selection. Wiping the store and
    // building again gives both cases the same start.
    Store().DeleteAll();
    Build();
    Store().SetFloat(WinScreenUnlock::RatioKey(0), 0.8f);
    WinToSecondPanel();  // 1.0
    EXPECT_EQ(Button(), "Unlock");
    engine::LogCapture log;
    Unlock().Continue();
    Unlock().Continue();  // a double tap on NO THANKS: still one taste
    EXPECT_EQ(log.Count("Tasting skin :0"), 1u);
    // Here the fallback is -1, so reading 0 proves that item A's index was stored.
    EXPECT_EQ(Store().GetInt("tasting_skin", -1), 0);
    // The skin worn before is remembered so that a taste that is not kept can hand it back, as the
    // end of the second case checks.
    EXPECT_EQ(Store().GetString("skin_before_tasting"), "SleeveDefault");
    EXPECT_EQ(Selected(), "SleeveA") << "worn in the next level";
    EXPECT_FALSE(Inventory().ItemIsUnlocked(*Item(0)));
    StepFrames(2);
    StepSeconds(0.2);

    WinToSecondPanel();  // 1.2, the tasted item again
    EXPECT_EQ(Unlock().ShownItemIndex(), 0);
    EXPECT_TRUE(Unlock().Tasting());
    EXPECT_EQ(Button(), "Keep it");
    EXPECT_TRUE(Unlock().EnjoyThisSkinLabel->Object().ActiveInHierarchy());
    if (c.keepIt) {
      WatchVideo();
      EXPECT_EQ(HandEndedAds::asked.back(), "WinScreenTastedUnlockReward");
      EXPECT_TRUE(Inventory().ItemIsUnlocked(*Item(0)));
    }
    // Leaving ends the taste either way. Only the selection differs: a kept item stays worn, the
    // other gives way to the remembered skin.
    LeavePanel();
    EXPECT_EQ(Store().GetInt("tasting_skin", 0), -1);
    EXPECT_EQ(Selected(), c.keepIt ? "SleeveA" : "SleeveDefault");
    EXPECT_EQ(Store().GetInt("CurrentWinscreenObject", 0), 1);
    WinToSecondPanel();
    EXPECT_EQ(Unlock().ShownItemIndex(), 1) << "the search moved on";
  }
}

TEST_F(UnlockProgression, TheTwoSwitchesStopTastesOrCancelThem) {
  // "allow_taste": a declined full gauge lends nothing, yet the offer moves on.
  Store().SetInt("allow_taste", 1);
  // The 1 just stored turns tastes off, and the 0 stored further down turns them on again: read
  // this key by its effect. The halves of this test build on each other, since each decline moves
  // the offer on and the next ratio is written for the item then due.
  Store().SetFloat(WinScreenUnlock::RatioKey(0), 0.8f);
  WinToSecondPanel();
  LeavePanel();
  EXPECT_EQ(Store().GetInt("tasting_skin", -1), -1);
  EXPECT_EQ(Selected(), "SleeveDefault");
  EXPECT_EQ(Store().GetInt("CurrentWinscreenObject", 0), 1);

  // "cannon_mode": a taste under way ends at the next win, and none starts there.
  Store().SetInt("allow_taste", 0);
  Store().SetFloat(WinScreenUnlock::RatioKey(1), 0.8f);
  WinToSecondPanel();
  LeavePanel();
  // The rest of the test is about cancelling a running taste, so it stops here if item B was not
  // lent.
  ASSERT_EQ(Store().GetInt("tasting_skin", -1), 1);
  ASSERT_EQ(Selected(), "SleeveB");
  Store().SetInt("cannon_mode", 1);
  // 0.8 + 0.2 makes item 2 full, so declining it would lend it if the switch did not prevent that.
  Store().SetFloat(WinScreenUnlock::RatioKey(2), 0.8f);
  WinToSecondPanel();
  EXPECT_EQ(Unlock().ShownItemIndex(), 2) << "the next item, not the one lent";
  EXPECT_FALSE(Unlock().Tasting());
  EXPECT_EQ(Button(), "Unlock");
  engine::LogCapture log;
  LeavePanel();
  EXPECT_EQ(log.Count("Tasting skin :2"), 0u) << "declined full, yet not lent";
  EXPECT_EQ(Store().GetInt("tasting_skin", -1), -1);
  EXPECT_EQ(Selected(), "SleeveDefault");
}

TEST_F(UnlockProgression, OwnedItemsAreSkippedAndTheLastItemIsNeverOffered) {
  Inventory().UnlockItem(*Item(0));  // bought in the shop before its turn
  WinToSecondPanel();
  EXPECT_EQ(Unlock().ShownItemIndex(), 1);
  Inventory().UnlockItem(*Item(1));
  Inventory().UnlockItem(*Item(2));
  // With A, B and C owned only D is left, and -1 stands for nothing to offer.
  EXPECT_EQ(Unlock().GetNextObjectIndex(), -1) << "D, the last, is never offered";
  LeavePanel();
  // Nothing left: the first continue leaves.
  Win();
  EXPECT_FALSE(Success()._showSecondPanel);
  // An earlier panel has already been left in this test, so the load is counted from here and not
  // from zero.
  const int before = loads;
  Success().OnContinueButton();
  StepFrames(2);
  EXPECT_EQ(loads, before + 1);
}

TEST_F(UnlockProgression, ATasteOfAnItemTheListNoLongerHasLeavesAtTheFirstContinue) {
  // The items A to D have indexes 0 to 3, so 7 points at nothing. The screen still plans a second
  // panel because A is on offer, but the lent item cannot be shown there.
  Store().SetInt("tasting_skin", 7);
  Win();
  ASSERT_TRUE(Success()._showSecondPanel) << "item A is still on offer";
  Success().OnContinueButton();
  StepFrames(2);
  EXPECT_EQ(loads, 1) << "nothing to show on the panel: the screen went on";
  EXPECT_EQ(Store().GetInt("tasting_skin", 0), -1) << "and the next win shows the panel again";
}

TEST_F(UnlockProgression, NoThanksTakesNoTapUnseenAndADroppedContinueStillLetsTheNextOneCount) {
  Win();
  // The panel is opened by hand, not with WinToSecondPanel, so that almost no time has passed when
  // the first tap lands.
  Success().OnContinueButton();
  StepFrames(1);
  const engine::SceneObject& noThanks = Success()._delayedRVGroup_panel2->Object();
  const engine::Rect r = noThanks.GetComponent<engine::LayoutRectangle>()->ScreenRect();
  // The centre of the button's place on screen. The same point is tapped before and after the
  // button appears, so only its visibility differs.
  const glm::vec2 at{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  Host().Input().Push({engine::InputEvent::Type::PointerDown, at, ""});
  StepFrames(1);
  Host().Input().Push({engine::InputEvent::Type::PointerUp, at, ""});
  StepFrames(2);
  EXPECT_EQ(loads, 0) << "NO THANKS was not there yet";
  // A dropped continue must not mark the panel as left, or the real tap below would be ignored.
  Unlock().Continue();  // within a tenth of a second of the panel's opening: dropped
  StepFrames(2);
  EXPECT_EQ(loads, 0);
  StepSeconds(2.0);
  Host().Input().Push({engine::InputEvent::Type::PointerDown, at, ""});
  StepFrames(1);
  Host().Input().Push({engine::InputEvent::Type::PointerUp, at, ""});
  StepFrames(2);
  // Exactly one load: neither the early tap nor the dropped continue was saved up for later.
  EXPECT_EQ(loads, 1) << "shown, it declines";
}

TEST(UnlockPercent, TheGaugeReadsWholePercentsAsThePlayerAddedThem) {
  float r = 0.f;
  for (int win = 1; win <= 9; ++win) {
    // 0.1 has no exact float form, so the sum drifts a little with each win. The text must still
    // be the whole percent: 70% after seven wins, not 69% or 71%.
    r += 0.1f;
    EXPECT_EQ(WinScreenUnlock::Percent(r), std::to_string(win * 10) + "%") << win;
  }
  EXPECT_EQ(WinScreenUnlock::Percent(1.0f), "100%");
  // Ratios go on growing past full, but the text stops at 100%.
  EXPECT_EQ(WinScreenUnlock::Percent(1.4f), "100%");
  EXPECT_EQ(WinScreenUnlock::Percent(0.05f), "5%");
}

}  // namespace
