// The ads manager: what every request counts and reports, the demo network, and the stand-in
// network's video (one callback per video, the game still under it, the reward only at the end).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "levels/DemoLevelingManager.h"
#include "monetisation/DemoAdsManager.h"
#include "monetisation/StandInAdsManager.h"
#include "support/HostFixture.h"

namespace {

using Json = nlohmann::json;

// Base and Demo are manager types of their own. Fill, NoFill and Fail are all the
// StandInAdsManager, with a different fill setting each.
enum class Kind { Base, Demo, Fill, NoFill, Fail };

// A level scene with a game manager (for the level number) and one ads manager of `kind`; the
// stand-in gets its video view. Two copies of the scene, so that a load is a real one.
class AdsFixture : public testing_support::HostFixture {
 protected:
  // Make does not clear these lists, so a test that calls it in a loop has to clear the ones it
  // checks.
  std::vector<Json> product;
  std::vector<Json> design;
  std::vector<bool> results;  // every callback, in order

  void Make(Kind kind) {
    engine::BuildList list;
    for (const char* path : {"scenes/test/Level.scene", "scenes/test/Other.scene"}) {
      list.Add(path, [kind](engine::Scene& s) {
        engine::SceneObject& o = s.CreateObject("Managers");
        o.AddComponent<GlobalStateManager>();
        o.AddComponent<DemoLevelingManager>().m_LevelingVariables =
            std::make_shared<DemoLevelingVariables>();
        o.AddComponent<GameManager>();
        engine::SceneObject& ads = s.CreateObject("Ads");
        if (kind == Kind::Base) {
          ads.AddComponent<AdsManagerBase>();
        } else if (kind == Kind::Demo) {
          ads.AddComponent<DemoAdsManager>();
        } else {
          auto& standIn = ads.AddComponent<StandInAdsManager>();
          standIn.fill = kind == Kind::Fill     ? StandInAdsManager::Fill::Always
                         : kind == Kind::NoFill ? StandInAdsManager::Fill::Never
                                                : StandInAdsManager::Fill::FailAfterShowing;
          // The view hangs under the ads object and the close button under the view, so the
          // manager and its video form one tree.
          engine::SceneObject& video = s.CreateObject("Video", &ads);
          auto& view = video.AddComponent<StandInVideoView>();
          view.CloseButton = &s.CreateObject("Close", &video).AddComponent<engine::Button>();
          standIn._video = &view;
        }
      });
    }
    MakeHost(std::move(list));
    engine::Services& services = Host().Services();
    // Subscribed before Start, so that events sent while the first scene loads are not missed.
    // Messages without an "event" key are dropped.
    services.ProductAnalytics().OnEvent.Subscribe([this](const Json& e) {
      if (e.contains("event")) product.push_back(e);
    });
    services.Analytics().OnEvent.Subscribe([this](const Json& e) {
      if (e["type"] == "design") design.push_back(e);
    });
    Host().Start(0);
    StepFrames(1);
  }

  AdsManagerBase& Ads() { return *AdsManagerBase::Instance(); }
  StandInAdsManager& StandIn() { return dynamic_cast<StandInAdsManager&>(Ads()); }
  // The return value says at once whether a video is shown. The reward arrives separately, through
  // the callback, and lands in results.
  bool Request(const std::string& source = "WinScreenFortuneWheel") {
    return Ads().ShowRV([this](bool ok) { results.push_back(ok); }, source);
  }
  // An answer of -1 means the key was never written, which a stored 0 would not show.
  int Stored(const char* key) { return Host().Store().GetInt(key, -1); }
};

TEST_F(AdsFixture, EveryRewardedRequestIsCountedAndReportedWhateverTheNetwork) {
  const struct {
    Kind kind;
    bool shows;
  } cases[] = {{Kind::Base, false},
               {Kind::Demo, true},
               {Kind::Fill, true},
               {Kind::NoFill, false},
               {Kind::Fail, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    product.clear();
    design.clear();
    // Every case gets a new host, and the counter must read 1 each time, so nothing may carry over
    // from the case before.
    Make(c.kind);
    EXPECT_EQ(Request("ShopBuyCoins"), c.shows);
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0]["event"], "RV_Seen");
    // Zero-based level, and the counter after its increment.
    EXPECT_EQ(product[0]["props"],
              (Json{{"Level_Number", 0}, {"RV_seen", 1}, {"Source", "ShopBuyCoins"}}));
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0]["event"], "RV:ShopBuyCoins");
    EXPECT_EQ(Stored("RV_Seen"), 1);
    // The playing flag has to agree with the returned value right after the request.
    EXPECT_EQ(Ads().isPlayingAd, c.shows);
  }
}

TEST_F(AdsFixture, TheEventsCarryTheLevelAsStoredAndTheGrowingCounter) {
  Make(Kind::NoFill);
  // Starting from 6, the request raises the counter to 7 before the event is sent, so both the
  // event and the store show 7.
  Host().Store().SetInt("RV_Seen", 6);
  GameManager::Instance()->SetCurrentLevel(4);
  Request("GalleryUnlockLevel");
  EXPECT_EQ(product.back()["props"]["Level_Number"], 4);
  EXPECT_EQ(product.back()["props"]["RV_seen"], 7);
  EXPECT_EQ(Stored("RV_Seen"), 7);
}

TEST_F(AdsFixture, InterstitialsStopOnlyWhenAdsWereBoughtWithExactlyOne) {
  for (const int noAds : {0, 1, 2}) {
    SCOPED_TRACE(noAds);
    product.clear();
    design.clear();
    Make(Kind::Base);
    Host().Store().SetInt("bg_no_ads", noAds);
    // True comes back even when the ads are silenced, so a caller cannot tell from it whether
    // anything was shown.
    EXPECT_TRUE(Ads().ShowIS([](bool) {}, "Interlevel"));
    // Only 1 silences the ads. The value 2 is there to catch a check for any non-zero number.
    const bool silenced = noAds == 1;
    EXPECT_EQ(Stored("FS_Seen"), silenced ? -1 : 1);
    EXPECT_EQ(product.size(), silenced ? 0u : 1u);
    EXPECT_EQ(design.size(), silenced ? 0u : 1u);
    if (!silenced) {
      EXPECT_EQ(product[0]["props"]["FS_seen"], 1);
      EXPECT_EQ(design[0]["event"], "IS:Interlevel");
    }
  }
}

TEST_F(AdsFixture, TheDemoVideoEndsUnrewardedAfterHalfASecondOfGameTime) {
  Make(Kind::Demo);
  Request();
  // The checks at 0.4 and 0.6 seconds lie on either side of the half second.
  StepSeconds(0.4);
  EXPECT_TRUE(Ads().isPlayingAd);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2);
  EXPECT_FALSE(Ads().isPlayingAd);
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsFixture, AStandInVideoWatchedToItsEndRewardsOnceWithTheGameStillUnderIt) {
  Make(Kind::Fill);
  engine::Clock& clock = Host().Time();
  // A scale other than 1 shows that the end of the video restores the earlier value and does not
  // simply set 1.
  clock.SetTimeScale(0.5f);
  Request();
  const double gameTime = clock.Time();
  // The video still plays at 4.9 seconds and has ended at 5.1, counted in unscaled time because
  // game time stands still.
  StepSeconds(4.9);
  EXPECT_TRUE(Ads().isPlayingAd);
  EXPECT_TRUE(StandInVideoView::Instance()->IsShown());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(clock.Time(), gameTime);  // paused: only unscaled time runs
  StepSeconds(0.2);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(Ads().isPlayingAd);
  EXPECT_FALSE(StandInVideoView::Instance()->IsShown());
  EXPECT_EQ(clock.TimeScale(), 0.5f);
  // Two more seconds would reveal a second callback for the same video.
  StepSeconds(2);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdsFixture, AClosedOrFailedVideoNeverRewards) {
  const struct {
    Kind kind;
    double closeAt;  // unscaled seconds after the request; < 0: not closed
    std::vector<bool> atEnd;
  } cases[] = {
      {Kind::Fill, 0.5, {true}},    // too early: the close button is not there yet, it plays on
      {Kind::Fill, 1.5, {false}},   // closed early
      {Kind::Fail, -1.0, {false}},  // shown to the end, then failed
      {Kind::NoFill, -1.0, {}},     // nothing shown, nothing called
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closeAt);
    results.clear();
    Make(c.kind);
    Request();
    if (c.closeAt >= 0) {
      StepSeconds(c.closeAt);
      // Called directly, without the button. At 0.5 seconds the call is ignored and the video runs
      // on to its reward; at 1.5 it ends the video with false.
      StandIn().CloseVideo();
    }
    // Six seconds outlast the video in every case, so a late callback would be seen too.
    StepSeconds(6);
    EXPECT_EQ(results, c.atEnd);
    EXPECT_FALSE(Ads().isPlayingAd);
    EXPECT_EQ(Host().Time().TimeScale(), 1.f);
  }
}

TEST_F(AdsFixture, ASecondRequestWhileAVideoPlaysIsCountedAndRefused) {
  Make(Kind::Fill);
  std::vector<bool> second;
  Request();
  StepSeconds(1);
  // The refused request is counted before it is turned down, so the counter reads 2, but its
  // callback is never called, not even with false.
  EXPECT_FALSE(Ads().ShowRV([&](bool ok) { second.push_back(ok); }, "ShopBuyItem"));
  EXPECT_EQ(Stored("RV_Seen"), 2);
  StepSeconds(5);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(second.empty());
}

TEST_F(AdsFixture, ATimeScaleChangedByAnotherDuringTheVideoStands) {
  Make(Kind::Fill);
  Request();
  StepSeconds(1);
  Host().Time().SetTimeScale(0.25f);  // e.g. a hold that ended with the window's focus
  StandIn().CloseVideo();
  // Restoring the scale from before the request, 1, without looking at the current one would
  // overwrite the 0.25.
  EXPECT_EQ(Host().Time().TimeScale(), 0.25f);
}

TEST_F(AdsFixture, OneManagerLivesThroughSceneLoadsAndLaterCopiesRemoveThemselves) {
  Make(Kind::Fill);
  AdsManagerBase* first = &Ads();
  Request();
  // The other scene builds an ads manager of its own, so for a moment there are two. The frames
  // that follow let the later copy remove itself.
  Host().Scenes().Load(1);
  StepFrames(2);
  std::vector<AdsManagerBase*> all;
  Host().Scenes().FindAll(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  // The video goes on across the load and still ends once.
  StepSeconds(5);
  EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
