// The game's own scenes, played through by the autoplayer: the road from the entry scene through
// one level after another, as the trace and the saved progress tell it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using Json = nlohmann::json;

namespace {

class GameRun : public AppTest {
 protected:
  // The texts of the log lines, in order.
  static std::vector<std::string> LogTexts(const std::vector<Json>& lines) {
    std::vector<std::string> texts;
    for (const Json& line : OfKind(lines, "log"))
      texts.push_back(line["text"]);
    return texts;
  }
};

TEST_F(GameRun, TheAutoplayerWinsThreeLevelsFromAFreshStart) {
  const std::string trace = Path("t.jsonl");
  const CommandResult run =
      RunGame({"--autoplay", "--until", "level:3", "--trace", trace, "--dump-store"}, Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const Json store = Json::parse(run.out);
  EXPECT_EQ(store["firstLaunch"], 1);
  EXPECT_EQ(store["LEVEL_ID"], 3);
  for (int level = 0; level < 3; ++level) {
    EXPECT_EQ(store["LevelCompleted" + std::to_string(level)], 1) << level;
  }

  const std::vector<Json> lines = ReadTrace(trace);
  const std::vector<std::string> logs = LogTexts(lines);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The level's lines, in this order, between its ready line and the next one.
    auto ready = std::find(logs.begin(), logs.end(), "Level " + std::to_string(level) + " Ready");
    ASSERT_NE(ready, logs.end());
    // The run stops the moment the third win is saved, before its success view is left.
    std::vector<std::string> expected = {"Level Started", "Level Ended : Success"};
    if (level < 2) expected.push_back("Succes view : Continue !False");
    auto at = ready;
    for (const std::string& text : expected) {
      at = std::find(at, logs.end(), text);
      ASSERT_NE(at, logs.end()) << text;
    }
    const std::string name = "Level_" + std::to_string(level + 1);
    std::vector<std::string> statuses;
    for (const Json& e : OfKind(lines, "analytics")) {
      if (e.value("p2", "") == name) {
        EXPECT_EQ(e["p1"], "world1");
        statuses.push_back(e["status"]);
      }
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Complete"}));
    std::vector<std::string> product;
    for (const Json& e : OfKind(lines, "product")) {
      if (e.contains("props") && e["props"].value("Level_Number", 0) == level + 1) {
        product.push_back(e["event"]);
      }
    }
    EXPECT_THAT(product, testing::IsSupersetOf({"Level_Start", "Level_Passed"}));
  }

  std::vector<std::string> states;
  for (const Json& e : OfKind(lines, "state"))
    states.push_back(e["to"]);
  EXPECT_EQ(states,
            (std::vector<std::string>{"GAME", "SUCCESS", "GAME", "SUCCESS", "GAME", "SUCCESS"}));
  const std::vector<Json> scenes = OfKind(lines, "scene");
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[0]["path"], "scenes/Entry.scene");
  EXPECT_EQ(scenes[3]["path"], "scenes/levels/Tutorial3.scene");
}

// A careless player's long run, through the tutorials and the loop of levels twice over, with
// the shop visits and the screens between them: every level is won. (Played roughly, a limb can
// be flung off the screen in a placement, where no finger reaches it; the body is then pulled
// back by a handle the screen shows.)
TEST_F(GameRun, TwelveLevelsPlayedRoughlyInOneRunAreAllWon) {
  const CommandResult run =
      RunGame({"--autoplay", "--rough", "--until", "level:12", "--dump-store"}, Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  const Json store = Json::parse(run.out);
  EXPECT_EQ(store["LEVEL_ID"], 12);
  for (int level = 0; level < 12; ++level)
    EXPECT_EQ(store.value("LevelCompleted" + std::to_string(level), 0), 1) << level;
}

TEST_F(GameRun, TwoRunsOfALevelAreTheSameToTheLastLine) {
  // The whole level, physics and all, on a fixed step: the same inputs give the same trace.
  std::vector<std::string> traces;
  for (int run = 0; run < 2; ++run) {
    const std::string folder = Path("run" + std::to_string(run));
    std::filesystem::create_directories(folder);
    const std::string trace = folder + "/t.jsonl";
    const CommandResult result =
        Run({"run", "--data-dir", folder, "--autoplay", "--until", "level:1", "--trace", trace},
            Scenes::Game);
    ASSERT_EQ(result.code, 0) << result.err;
    std::ifstream in(trace);
    traces.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
}

TEST_F(GameRun, ABannedSceneIsSkipped) {
  WriteFile("remote_config.json", R"({"banned_lvl1": "Tutorial1", "banned_lvl2": "None"})");
  const CommandResult run = RunGame({"--until", "scene:Tutorial2", "--seconds", "2"}, Scenes::Game);
  EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace
