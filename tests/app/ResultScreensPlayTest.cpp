// The result screens played as a player would: from an empty data folder the autoplayer wins level
// after level, each win paying exactly that level's reward through the success screen; every
// level, played well and roughly, goes on from its success screen to the next scene with its
// reward banked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTest.h"
#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "content/GameScenes.h"
#include "content/levels/LevelDesigns.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"

using Json = nlohmann::json;

namespace {

const content::LevelDesign* DesignOf(const std::string& path) {
  for (const content::LevelDesign& design : content::LevelDesigns())
    if (design.path == path) return &design;
  return nullptr;
}

class WinStreak : public AppTest {};

TEST_F(WinStreak, EachWinPaysThatLevelsRewardAndRecordsItsScore) {
  const std::string trace = Path("t.jsonl");
  const CommandResult run =
      RunGame({"--autoplay", "--until", "level:3", "--trace", trace, "--dump-store"}, Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> lines = ReadTrace(trace);

  // The levels played, in order, and the balance after each change.
  std::vector<const content::LevelDesign*> played;
  for (const Json& line : OfKind(lines, "scene"))
    if (const content::LevelDesign* design = DesignOf(line.value("path", "")))
      played.push_back(design);
  std::vector<int> balances;
  for (const Json& line : OfKind(lines, "store"))
    if (line["op"] == "set" && line["key"] == "Currency")
      balances.push_back(line["value"].get<int>());
  ASSERT_GE(played.size(), 3u);
  // The run stops as the third win begins, before its screen pays: two rewards are in.
  std::vector<int> rises;
  for (std::size_t i = 1; i < balances.size(); ++i)
    if (balances[i] != balances[i - 1]) rises.push_back(balances[i] - balances[i - 1]);
  EXPECT_EQ(rises, (std::vector<int>{played[0]->reward, played[1]->reward}));

  const Json store = Json::parse(run.out);
  EXPECT_EQ(store.value("Currency", -1), played[0]->reward + played[1]->reward);
  for (const char* key : {"LevelScore0", "LevelScore1", "LevelScore2"})
    EXPECT_EQ(store.value(key, -1), 3) << key << ": played well, every star";
  EXPECT_EQ(store.value("Highscore", -1), 3);
}

struct Play {
  const content::LevelDesign* design;
  bool rough;
};

void PrintTo(const Play& play, std::ostream* out) {
  *out << play.design->path << (play.rough ? " (rough)" : "");
}

class ThroughTheScreens : public testing::TestWithParam<Play> {};

TEST_P(ThroughTheScreens, TheWinIsPaidAndTheGameGoesOn) {
  content::GameSettings settings;
  settings.assetsFolder = engine::DefaultAssetsFolder();
  std::string error;
  std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
  ASSERT_TRUE(scenes) << error;
  const engine::BuildList::Entry* level = scenes->Find(GetParam().design->path);
  ASSERT_NE(level, nullptr);
  engine::HostOptions options;
  options.buildList = std::move(*scenes);
  engine::Host host(std::move(options));
  int loads = 0;
  host.Scenes().OnSceneLoading.Subscribe([&loads](const engine::BuildList::Entry&) { ++loads; });
  ASSERT_TRUE(host.Start(level->index));
  loads = 0;
  const engine::Microseconds frame = engine::ToMicroseconds(1.0 / 60.0);
  app::InputFeed feed(host.Input());
  app::Autoplayer player(GetParam().rough ? app::Autoplayer::Style::Rough
                                          : app::Autoplayer::Style::Good);

  const GlobalStateManager* state = GlobalStateManager::Instance();
  for (int i = 0; i < 180 * 60 && state->CurrentGameState() != GameState::SUCCESS; ++i) {
    player.BeforeFrame(host.Scenes(), host.Time(), feed);
    host.StepFrame(frame);
  }
  ASSERT_EQ(state->CurrentGameState(), GameState::SUCCESS);
  const double won = host.Time().UnscaledTime();
  const int stars = GameManager::Instance()->Score();
  // The second panel's video (5 s) comes after the reward.
  for (int i = 0; i < 40 * 60 && loads == 0; ++i) {
    player.BeforeFrame(host.Scenes(), host.Time(), feed);
    host.StepFrame(frame);
  }
  ASSERT_EQ(loads, 1) << "the success screen took the player on";
  // The good player waits for the reward (6.5 s and its count); the rough one skips and waits for
  // the coins.
  EXPECT_GT(host.Time().UnscaledTime() - won, 7.4);
  const int reward = GetParam().design->reward;
  const int paid = host.Store().GetInt("Currency", 0);
  if (GetParam().design->bonus) {
    // A bonus level pays through the wheel, whose video the player watched.
    EXPECT_TRUE(paid % reward == 0 && paid / reward >= 2 && paid / reward <= 5) << paid;
  } else {
    EXPECT_EQ(paid, reward);
  }
  if (!GetParam().rough) {
    EXPECT_EQ(stars, 3) << "played well";
  }
}

std::vector<Play> EveryPlay() {
  std::vector<Play> plays;
  for (const content::LevelDesign& design : content::LevelDesigns())
    for (bool rough : {false, true})
      plays.push_back({&design, rough});
  return plays;
}

std::string TestName(const testing::TestParamInfo<Play>& info) {
  const std::string& path = info.param.design->path;
  const std::size_t slash = path.find_last_of('/');
  return path.substr(slash + 1, path.find('.', slash) - slash - 1) +
         (info.param.rough ? "Rough" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ThroughTheScreens, testing::ValuesIn(EveryPlay()), TestName);

}  // namespace
