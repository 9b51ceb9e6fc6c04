// Every level of the game played through headless as a player would: the autoplayer finishes
// each one from an empty data folder, playing well and playing roughly, with the body whole
// throughout; a level left on its menu is still won cleanly; and a scripted over-inflation in a
// breath step loses one for good, pays its consolation and is played again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "AppTest.h"
#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "content/GameScenes.h"
#include "content/levels/LevelDesigns.h"
#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"
#include "gameplay/heart/GraphCreator.h"
#include "gameplay/steps/StepManager.h"
#include "gameplay/steps/WaitForPlayStep.h"

using Json = nlohmann::json;

namespace {

// The analytics progression statuses of one level, in order.
std::vector<std::string> Statuses(const std::vector<Json>& analytics) {
  std::vector<std::string> statuses;
  for (const Json& e : analytics)
    if (e.contains("status")) statuses.push_back(e["status"]);
  return statuses;
}

std::vector<std::string> States(const std::vector<Json>& lines) {
  std::vector<std::string> states;
  for (const Json& e : lines)
    if (e["kind"] == "state") states.push_back(e["to"]);
  return states;
}

int CountHaptics(const std::vector<Json>& lines, const std::string& pattern) {
  int n = 0;
  for (const Json& e : lines)
    if (e["kind"] == "haptic" && e["pattern"] == pattern) ++n;
  return n;
}

// How the body looks through a whole run, from the trace's doll lines: every part where a body
// can be, the neck its own length, the chest no higher over the lowest part than a person
// sitting up.
constexpr double kSeatedChestHeight = 0.75;  // m over the feet, sitting upright
constexpr double kNeckStretch = 0.1;         // of the neck's length at the start

void ExpectTheDollWhole(const std::vector<Json>& lines) {
  std::vector<Json> dolls;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(dolls),
               [](const Json& line) { return line["kind"] == "doll"; });
  ASSERT_FALSE(dolls.empty());
  auto at = [](const Json& parts, const char* name) {
    const Json& p = parts.at(name);
    return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  };
  const Json& first = dolls.front()["parts"];
  const float neck = glm::distance(at(first, "Head"), at(first, "Chest"));
  int reported = 0;
  auto report = [&reported](const Json& line, const std::string& what) {
    if (++reported <= 3) ADD_FAILURE() << "at " << line["time"] << " s: " << what;
  };
  for (const Json& line : dolls) {
    const Json& parts = line["parts"];
    bool finite = true;
    for (const auto& [name, p] : parts.items())
      finite = finite && p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() &&
               p[2].is_number();
    if (!finite) {
      report(line, "a part is not where a body can be: " + parts.dump());
      continue;
    }
    const float stretch =
        std::abs(glm::distance(at(parts, "Head"), at(parts, "Chest")) - neck) / neck;
    if (stretch > kNeckStretch)
      report(line, "the neck is " + std::to_string(100.f * stretch) + "% off its length");
    float lowest = at(parts, "Chest").y;
    for (const auto& [name, p] : parts.items())
      lowest = std::min(lowest, p[1].get<float>());
    if (at(parts, "Chest").y - lowest > kSeatedChestHeight)
      report(line, "the chest stands " + std::to_string(at(parts, "Chest").y - lowest) +
                       " m over the lowest part");
  }
  EXPECT_EQ(reported, 0) << "doll lines out of shape";
}

// Every level, played well and played roughly (too early, too fast, too long, too far, then
// well): the person is saved, and the body stays whole throughout.
struct Play {
  content::LevelDesign design;
  bool rough;
};

void PrintTo(const Play& play, std::ostream* out) {
  *out << play.design.path << (play.rough ? " (rough)" : "");
}

class LevelPlay : public AppTest, public testing::WithParamInterface<Play> {};

TEST_P(LevelPlay, TheAutoplayerSavesThePerson) {
  const content::LevelDesign& design = GetParam().design;
  const std::string trace = Path("t.jsonl");
  std::vector<std::string> args = {"--scene", design.path,     "--autoplay",
                                   "--until", "state:SUCCESS", "--trace",
                                   trace,     "--trace-doll",  "--dump-store"};
  if (GetParam().rough) args.push_back("--rough");
  const CommandResult run = RunGame(args, Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "") << "no warning, and nothing for the physics watchdog to put right";

  // A won level moves the saved level on; a bonus level is played beside the count.
  const Json store = Json::parse(run.out);
  if (!design.bonus) {
    EXPECT_EQ(store.value("LEVEL_ID", 0), 1);
    EXPECT_EQ(store.value("LevelCompleted0", 0), 1);
  } else {
    EXPECT_FALSE(store.contains("LEVEL_ID"));
  }

  const std::vector<Json> lines = ReadTrace(trace);
  EXPECT_EQ(States(lines), (std::vector<std::string>{"GAME", "SUCCESS"}));
  EXPECT_EQ(Statuses(OfKind(lines, "analytics")), (std::vector<std::string>{"Start", "Complete"}));
  ExpectTheDollWhole(lines);

  // Each step the player carried out was felt.
  for (const content::PlannedStep& step : design.steps) {
    switch (step.kind) {
      case content::StepKind::HeartMassage:
        EXPECT_GE(CountHaptics(lines, "success"), 5) << "a good compression each";
        break;
      case content::StepKind::Breath:
        EXPECT_GE(CountHaptics(lines, "light_impact"), 2) << "Hold and Release";
        break;
      case content::StepKind::CarDoor:
        EXPECT_EQ(CountHaptics(lines, "rigid_impact"), 1) << "the door opens once";
        break;
      default:
        break;
    }
  }
}

std::vector<Play> EveryPlay() {
  std::vector<Play> plays;
  for (const content::LevelDesign& design : content::LevelDesigns())
    for (bool rough : {false, true})
      plays.push_back({design, rough});
  return plays;
}

std::string TestName(const testing::TestParamInfo<Play>& info) {
  const std::string& path = info.param.design.path;
  const std::size_t slash = path.find_last_of('/');
  return path.substr(slash + 1, path.find('.', slash) - slash - 1) +
         (info.param.rough ? "Rough" : "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlay, testing::ValuesIn(EveryPlay()), TestName);

// A player who leaves the main menu up for a minute before tapping to play: nothing of the level
// runs meanwhile, and the tap that starts it is not taken for a compression.
TEST(LeftOnTheMenu, AMinuteOnTheMenuThenPlayedIsWonWithNoMiss) {
  content::GameSettings settings;
  settings.assetsFolder = engine::DefaultAssetsFolder();
  std::string error;
  std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
  ASSERT_TRUE(scenes) << error;
  const engine::BuildList::Entry* level = scenes->Find("scenes/levels/Tutorial1.scene");
  ASSERT_NE(level, nullptr);
  engine::HostOptions options;
  options.buildList = std::move(*scenes);
  engine::Host host(std::move(options));
  std::vector<engine::HapticPattern> felt;
  host.Services().Haptics().OnPlay.Subscribe(
      [&felt](engine::HapticPattern pattern) { felt.push_back(pattern); });
  ASSERT_TRUE(host.Start(level->index));
  const engine::Microseconds frame = engine::ToMicroseconds(1.0 / 60.0);

  for (int i = 0; i < 60 * 60; ++i)
    host.StepFrame(frame);
  const StepManager* steps = StepManager::Instance();
  ASSERT_NE(steps, nullptr);
  EXPECT_NE(dynamic_cast<const WaitForPlayStep*>(steps->CurrentStep()), nullptr);
  EXPECT_TRUE(steps->CurrentStep()->IsActive());
  ASSERT_NE(GraphCreator::Instance(), nullptr);
  EXPECT_FALSE(GraphCreator::Instance()->IsStarted()) << "the monitor waits for the game";
  EXPECT_TRUE(felt.empty());

  app::InputFeed feed(host.Input());
  app::Autoplayer player;
  const GlobalStateManager* state = GlobalStateManager::Instance();
  for (int i = 0; i < 120 * 60 && state->CurrentGameState() != GameState::SUCCESS; ++i) {
    player.BeforeFrame(host.Scenes(), host.Time(), feed);
    host.StepFrame(frame);
  }
  EXPECT_EQ(state->CurrentGameState(), GameState::SUCCESS);
  EXPECT_EQ(GraphCreator::Instance()->GoodCompressions(), 5);
  EXPECT_EQ(std::count(felt.begin(), felt.end(), engine::HapticPattern::LightImpact), 0)
      << "no touch was taken for a missed compression";
}

class Overinflation : public AppTest {};

TEST_F(Overinflation, HoldingABreathToTwiceFullLosesTheLevelForGood) {
  // Tutorial2's gauge is full after a 2.5 s hold and lost after 5 s; its breath step starts about
  // 2.5 s in, after the tap to play and the opening shot. One breath counts, then the last one is
  // held past twice full and let go: that release would count it and win the level.
  const std::string script = WriteFile("hold.json", R"([
    {"t": 1.0, "tap": "PlayArea"},
    {"t": 3.0, "down": [540, 700]},
    {"t": 6.0, "up": true},
    {"t": 8.0, "down": [540, 700]},
    {"t": 15.0, "up": true},
    {"t": 21.0, "tap": "RetryLevelButton"}
  ])");
  const std::string trace = Path("t.jsonl");
  const CommandResult run = RunGame({"--scene", "scenes/levels/Tutorial2.scene", "--input", script,
                                     "--seconds", "25", "--trace", trace, "--dump-store"},
                                    Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;

  const std::vector<Json> lines = ReadTrace(trace);
  EXPECT_EQ(States(lines), (std::vector<std::string>{"GAME", "FAILURE"}))
      << "no step carries a lost level on to a win";
  const std::vector<Json> analytics = OfKind(lines, "analytics");
  EXPECT_EQ(Statuses(analytics), (std::vector<std::string>{"Start", "Fail"}));
  EXPECT_EQ(analytics.back()["p2"], "Level_1");
  std::vector<std::string> product;
  for (const Json& e : OfKind(lines, "product"))
    product.push_back(e.value("event", ""));
  EXPECT_THAT(product, testing::Contains("Level_Failed"));
  EXPECT_THAT(product, testing::Not(testing::Contains("Level_Passed")));
  for (const Json& e : OfKind(lines, "log"))
    EXPECT_NE(e.value("text", ""), "Succed !! ") << "the last breath was not counted";

  // The failure came 5 s into the second hold, not before.
  for (const Json& e : lines) {
    if (e["kind"] == "state" && e["to"] == "FAILURE") {
      EXPECT_NEAR(e["time"].get<double>(), 13.0, 0.1);
    }
  }
  const Json store = Json::parse(run.out);
  EXPECT_EQ(store.value("LEVEL_ID", 0), 0) << "a lost level is played again";

  // The failure screen pays its consolation in steps, each one stored, and its retry button
  // (tapped once the coins are in) loads the same level again.
  std::vector<int> balances;
  for (const Json& e : OfKind(lines, "store"))
    if (e["op"] == "set" && e["key"] == "Currency") balances.push_back(e["value"].get<int>());
  ASSERT_FALSE(balances.empty());
  EXPECT_GE(std::set<int>(balances.begin(), balances.end()).size(), 6u) << "banked step by step";
  EXPECT_TRUE(std::is_sorted(balances.begin(), balances.end()));
  const content::LevelDesign& design = content::LevelDesigns()[1];
  ASSERT_EQ(design.path, "scenes/levels/Tutorial2.scene");
  EXPECT_EQ(balances.back(), design.consolation);
  EXPECT_EQ(store.value("Currency", -1), design.consolation);
  std::vector<std::string> loaded;
  for (const Json& e : OfKind(lines, "scene"))
    loaded.push_back(e.value("path", ""));
  EXPECT_EQ(loaded, (std::vector<std::string>(2, "scenes/levels/Tutorial2.scene")));
}

}  // namespace
