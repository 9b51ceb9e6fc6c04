// What the wins lead to, played from an empty data folder by the autoplayer: taking every offer it
// unlocks a hand skin through the progression, multiplies a reward on the wheel and plays a bonus
// level from the offer, then comes back to the levels; declining, it watches no video at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTest.h"
#include "content/levels/LevelDesigns.h"

using Json = nlohmann::json;

namespace {

class AfterWinRun : public AppTest {
 protected:
  struct Run {
    Json store;
    std::vector<Json> lines;
  };
  Run Play(const std::string& offers, const std::string& ads = "fill",
           const std::string& until = "level:8") {
    const std::string trace = Path("t.jsonl");
    const CommandResult run = RunGame({"--autoplay", "--offers", offers, "--ads", ads, "--until",
                                       until, "--trace", trace, "--dump-store"},
                                      Scenes::Game);
    EXPECT_EQ(run.code, 0) << run.err;
    return {Json::parse(run.out), ReadTrace(trace)};
  }
  static std::vector<std::string> Scenes(const std::vector<Json>& lines) {
    std::vector<std::string> paths;
    for (const Json& line : OfKind(lines, "scene")) paths.push_back(line.value("path", ""));
    return paths;
  }
};

TEST_F(AfterWinRun, TakingTheOffersUnlocksASkinMultipliesCoinsAndPlaysABonusLevel) {
  const Run run = Play("accept");
  // A skin given by the progression: a video carried its gauge past full, and it is owned.
  bool unlocked = false;
  for (const Json& line : OfKind(run.lines, "analytics")) {
    const std::string event = line.value("event", "");
    const std::string prefix = "WinScreenUnlockReward:";
    if (event.rfind(prefix, 0) != 0) continue;
    const std::string label = event.substr(prefix.size());
    unlocked = unlocked || run.store.value(label + "_unlocked", 0) == 1;
  }
  EXPECT_TRUE(unlocked);
  EXPECT_GT(run.store.value("WinscreenObjectRatio_0", 0.f), 1.f);

  // A wheel video watched to its end, and the rise of the balance right after it is some level's
  // reward times a multiplier of the wheel (2 to 5).
  const auto wheelAmount = [](int rise) {
    for (const content::LevelDesign& design : content::LevelDesigns())
      if (rise % design.reward == 0 && rise / design.reward >= 2 && rise / design.reward <= 5)
        return true;
    return false;
  };
  std::vector<int> balances;
  bool wheelPaid = false;
  bool multiplied = false;
  for (const Json& line : run.lines) {
    if (line["kind"] == "ads" && line["placement"] == "WinScreenFortuneWheel" &&
        line["op"] == "rewarded")
      wheelPaid = true;
    if (line["kind"] == "store" && line["op"] == "set" && line["key"] == "Currency") {
      const int value = line["value"].get<int>();
      if (wheelPaid && !balances.empty() && wheelAmount(value - balances.back())) multiplied = true;
      if (!balances.empty() && value != balances.back()) wheelPaid = false;
      balances.push_back(value);
    }
  }
  EXPECT_TRUE(multiplied);

  // A bonus level from the offer, and then the levels again.
  const std::vector<std::string> scenes = Scenes(run.lines);
  int bonus = -1;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].find("/bonus/") != std::string::npos && bonus < 0) bonus = static_cast<int>(i);
  ASSERT_GE(bonus, 0) << "a bonus level was played";
  EXPECT_EQ(run.store.value(scenes[static_cast<std::size_t>(bonus)] + "_played", 0), 1);
  ASSERT_LT(bonus + 1, static_cast<int>(scenes.size()));
  EXPECT_NE(scenes[static_cast<std::size_t>(bonus) + 1].find("/levels/"), std::string::npos)
      << "back to the level sequence";
  EXPECT_EQ(run.store.value("LEVEL_ID", 0), 8);
}

TEST_F(AfterWinRun, DecliningTheOffersWatchesNoVideoAndPlaysNoBonusLevel) {
  const Run run = Play("decline");
  EXPECT_EQ(run.store.value("RV_Seen", 0), 0);
  for (const std::string& path : Scenes(run.lines))
    EXPECT_EQ(path.find("/bonus/"), std::string::npos) << path;
  EXPECT_GT(run.store.value("WinscreenObjectRatio_0", 0.f), 0.f) << "the gauge grows all the same";
  // Every win paid, the wheel's through its regular button: seven rises (the run stops as the
  // eighth win is saved).
  int rises = 0;
  int last = 0;
  for (const Json& line : OfKind(run.lines, "store")) {
    if (line["op"] != "set" || line["key"] != "Currency") continue;
    if (line["value"].get<int>() > last) ++rises;
    last = line["value"].get<int>();
  }
  EXPECT_EQ(rises, 7);
}

TEST_F(AfterWinRun, WithNoVideoToShowThePlayerTakesTheRegularWaysOn) {
  // The bonus offer after the third win, the wheel at the fourth: each asked once, then left.
  const Run run = Play("accept", "no-fill", "level:5");
  EXPECT_EQ(run.store.value("LEVEL_ID", 0), 5);
  for (const std::string& path : Scenes(run.lines))
    EXPECT_EQ(path.find("/bonus/"), std::string::npos) << path;
  EXPECT_LE(run.store.value("RV_Seen", 0), 5) << "one request a screen";
}

}  // namespace
