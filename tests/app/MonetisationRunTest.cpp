// Ads and purchases on the command line: the --ads and --offers flags, a player's scripted
// purchase of the no-ads offer, and the autoplayer taking or declining a rewarded video.
#include <sstream>

#include "app/AppTest.h"
#include "app/CommandLine.h"
#include "content/ui/MonetisationViews.h"
#include "engine/host/Host.h"
#include "monetisation/AdsManagerBase.h"

namespace {

TEST_F(AppTest, BadAdsAndOffersValuesAreOneLineRefusals) {
  for (const char* command : {"run", "play"}) {
    for (const std::vector<std::string>& flag :
         {std::vector<std::string>{"--ads", "always"}, {"--offers", "maybe"}, {"--ads", ""}}) {
      SCOPED_TRACE(std::string(command) + " " + flag[0] + " " + flag[1]);
      const CommandResult r = Run({command, flag[0], flag[1]});
      EXPECT_EQ(r.code, 2);
      ASSERT_EQ(r.ErrLines().size(), 1u);
      EXPECT_NE(r.err.find(flag[0]), std::string::npos);
    }
  }
  const CommandResult help = Run({"run", "--help"});
  EXPECT_NE(help.out.find("--ads"), std::string::npos);
  EXPECT_NE(help.out.find("--offers"), std::string::npos);
}

// From an empty data folder a player opens the pop-up from the menu's badge and buys the
// standard offer; the next run's menu has no badge to tap.
TEST_F(AppTest, AScriptedPlayerBuysTheNoAdsOfferForGood) {
  const std::string script =
      WriteFile("buy.json", R"([{"t":3.0,"tap":"NoAdsBadge"},{"t":4.0,"tap":"NoAdsButton"}])");
  const CommandResult r = RunGame({"--scene", "Street1", "--seconds", "5", "--input", script,
                                   "--trace", Path("t.jsonl"), "--dump-store"},
                                  Scenes::Game);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["bg_no_ads"], 1);
  const auto purchases = OfKind(ReadTrace(Path("t.jsonl")), "purchase");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0]["product"], "no_ads");
  EXPECT_EQ(purchases[0]["op"], "buy");
  EXPECT_EQ(purchases[0]["result"], "success");

  // The badge is hidden now: a tap by its name has nothing on screen to press.
  const std::string again = WriteFile("again.json", R"([{"t":3.0,"tap":"NoAdsBadge"}])");
  const CommandResult next =
      RunGame({"--scene", "Street1", "--seconds", "4", "--input", again}, Scenes::Game);
  EXPECT_EQ(next.code, 2);
  EXPECT_NE(next.err.find("NoAdsBadge"), std::string::npos) << next.err;
}

// The autoplayer buys nothing with money: a pop-up opened under it (here by the script; in play
// by a stray tap on the badge) is closed with its close button, and the level is still won.
TEST_F(AppTest, TheAutoplayerClosesTheNoAdsPopUpAndPlaysOn) {
  const std::string script = WriteFile("open.json", R"([{"t":0.5,"tap":"NoAdsBadge"}])");
  const CommandResult r =
      RunGame({"--scene", "Tutorial1", "--autoplay", "--until", "state:SUCCESS", "--input", script,
               "--trace", Path("t.jsonl"), "--dump-store"},
              Scenes::Game);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(nlohmann::json::parse(r.out).contains("bg_no_ads"));
  EXPECT_TRUE(OfKind(ReadTrace(Path("t.jsonl")), "purchase").empty());
}

// A scene that offers one rewarded video a second in and stores what it was paid.
class VideoOffer : public engine::Component {
 protected:
  void OnFirstFrame() override {
    engine::Schedule(*this, "Offer", 1.0, [] {
      AdsManagerBase::Instance()->ShowRV(
          [](bool rewarded) { engine::Store().SetInt(rewarded ? "paid" : "unpaid", 1); },
          "WinScreenFortuneWheel");
    });
  }
};

CommandResult RunOffer(const std::vector<std::string>& flags, const std::string& dataDir,
                       const std::string& trace) {
  const app::SceneSource scenes = [](std::string&) {
    engine::BuildList list;
    list.Add("scenes/test/Offer.scene", [](engine::Scene& s) {
      content::ui::BuildAdsManager(s);
      s.CreateObject("Offer").AddComponent<VideoOffer>();
    });
    return std::optional<engine::BuildList>(std::move(list));
  };
  std::vector<std::string> args{"run", "--data-dir", dataDir, "--seconds", "9", "--autoplay"};
  for (const std::string& more : {std::string("--dump-store"), std::string("--trace"), trace})
    args.push_back(more);
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<const char*> argv{"firstaid"};
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  std::ostringstream out, err;
  CommandResult result;
  result.code = app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, scenes);
  result.out = out.str();
  result.err = err.str();
  return result;
}

TEST_F(AppTest, TheAutoplayerWatchesOrDeclinesRewardedVideos) {
  const struct {
    std::vector<std::string> flags;
    const char* key;  // what the offer stored
    std::vector<std::string> ops;
  } cases[] = {
      {{}, "paid", {"request", "shown", "closed", "rewarded"}},
      {{"--offers", "decline"}, "unpaid", {"request", "shown", "closed"}},
      {{"--ads", "fail"}, "unpaid", {"request", "shown", "closed"}},
      {{"--ads", "no-fill"}, nullptr, {"request", "unavailable"}},
      {{"--ads", "demo"}, "unpaid", {"request", "shown", "closed"}},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags.empty() ? "fill" : c.flags[1]);
    const std::string trace = Path("offer.jsonl");
    const CommandResult r = RunOffer(c.flags, Path("data" + std::to_string(run++)), trace);
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json store = nlohmann::json::parse(r.out);
    EXPECT_EQ(store.contains("paid"), c.key && std::string(c.key) == "paid");
    EXPECT_EQ(store.contains("unpaid"), c.key && std::string(c.key) == "unpaid");
    std::vector<std::string> ops;
    for (const nlohmann::json& line : OfKind(ReadTrace(trace), "ads")) {
      EXPECT_EQ(line["format"], "rv");
      EXPECT_EQ(line["placement"], "WinScreenFortuneWheel");
      ops.push_back(line["op"]);
    }
    EXPECT_EQ(ops, c.ops);
  }
}

}  // namespace
