// The game heard through its trace: each moment of a level played through sounds once, by name,
// and never every frame; the music loops from the start of the scene; a muted group still writes
// its sounds, marked muted, and leaves the other group alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "AppTest.h"
#include "content/GameScenes.h"
#include "content/SceneAudio.h"
#include "engine/audio/SoundSettings.h"
#include "engine/host/Host.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/ButtonSounds.h"

using Json = nlohmann::json;

namespace {

std::map<std::string, int> CountByName(const std::vector<Json>& sounds) {
  std::map<std::string, int> counts;
  for (const Json& s : sounds)
    ++counts[s["name"].get<std::string>()];
  return counts;
}

class GameSounds : public AppTest {
 protected:
  ~GameSounds() override { engine::SoundSettings::Reset(); }

  std::vector<Json> Autoplay(const std::string& level) const {
    const std::string trace = Path("t.jsonl");
    const CommandResult run = RunGame({"--scene", "scenes/levels/" + level + ".scene", "--autoplay",
                                       "--until", "state:SUCCESS", "--trace", trace},
                                      Scenes::Game);
    EXPECT_EQ(run.code, 0) << run.err;
    return Sounds(ReadTrace(trace));
  }

  static std::vector<Json> Sounds(const std::vector<Json>& lines) { return OfKind(lines, "sound"); }
};

// What each level, played well, makes heard: one check mark per finished step, five heartbeats
// for a heart massage, two breaths each way for a breath step, the drag's two handles each taken
// and let go at least once. The tap is the press on the main menu.
struct Heard {
  std::string level;
  std::map<std::string, int> exactly;
  std::set<std::string> atLeastOnce;
};

void PrintTo(const Heard& heard, std::ostream* out) {
  *out << heard.level;
}

class EveryMoment : public GameSounds, public testing::WithParamInterface<Heard> {};

TEST_P(EveryMoment, IsHeardByNameAndOnlyWhenItHappens) {
  const std::vector<Json> sounds = Autoplay(GetParam().level);
  const std::map<std::string, int> counts = CountByName(sounds);
  for (const auto& [name, n] : GetParam().exactly) {
    const auto found = counts.find(name);
    EXPECT_EQ(found == counts.end() ? 0 : found->second, n) << name;
  }
  for (const std::string& name : GetParam().atLeastOnce)
    EXPECT_TRUE(counts.contains(name)) << name;
  for (const auto& [name, n] : counts)
    EXPECT_TRUE(GetParam().exactly.contains(name) || GetParam().atLeastOnce.contains(name))
        << "unexpected " << name << " x" << n;

  // The music is the scene's first sound, looping, in its own group and soft.
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front()["name"], "music");
  EXPECT_LE(sounds.front()["frame"].get<int>(), 1) << "the scene's first frame";
  EXPECT_LT(sounds.front()["volume"].get<double>(), 0.5);
  for (const Json& s : sounds)
    EXPECT_FALSE(s.value("muted", false)) << s.dump();
}

std::string LevelName(const testing::TestParamInfo<Heard>& param) {
  return param.param.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryMoment,
                         testing::Values(Heard{"Tutorial1",
                                               {{"music", 1},
                                                {"tap", 1},
                                                {"heartbeat", 5},
                                                {"check", 1},
                                                {"wakeup", 1},
                                                {"success", 1}},
                                               {}},
                                         Heard{"Tutorial2",
                                               {{"music", 1},
                                                {"tap", 1},
                                                {"breath_in", 2},
                                                {"breath_out", 2},
                                                {"check", 1},
                                                {"wakeup", 1},
                                                {"success", 1}},
                                               {"warning"}},
                                         Heard{"Street1",
                                               {{"music", 1},
                                                {"tap", 1},
                                                {"door", 1},
                                                {"breath_in", 2},
                                                {"breath_out", 2},
                                                {"heartbeat", 5},
                                                {"check", 4},
                                                {"wakeup", 1},
                                                {"success", 1}},
                                               {"grab", "drop", "warning"}}),
                         LevelName);

// Muting one group (the player's saved choice) marks every sound of it muted, and only those;
// nothing else of the run changes (the same sounds at the same frames).
TEST_F(GameSounds, AMutedGroupStillWritesItsSoundsMarkedMuted) {
  const std::vector<Json> heard = Autoplay("Tutorial1");
  for (const engine::SoundGroup muted : {engine::SoundGroup::Effects, engine::SoundGroup::Music}) {
    SCOPED_TRACE(muted == engine::SoundGroup::Music ? "music muted" : "effects muted");
    {
      engine::PersistentStore store(Folder());
      store.SetInt("sound_on", muted == engine::SoundGroup::Effects ? 0 : 1);
      store.SetInt("music_on", muted == engine::SoundGroup::Music ? 0 : 1);
      ASSERT_TRUE(store.Flush());
    }
    const std::vector<Json> sounds = Autoplay("Tutorial1");
    ASSERT_EQ(sounds.size(), heard.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
      EXPECT_EQ(sounds[i]["name"], heard[i]["name"]);
      EXPECT_EQ(sounds[i]["frame"], heard[i]["frame"]);
      const bool music = sounds[i]["name"] == "music";
      EXPECT_EQ(sounds[i].value("muted", false), music == (muted == engine::SoundGroup::Music))
          << sounds[i].dump();
    }
  }
}

// From the entry scene through three won levels: the music starts once and runs on through every
// load; the presses on each level's menu and success screen are heard, and the success screens'
// stars and coins.
TEST_F(GameSounds, TheMusicRunsOnAcrossSceneLoads) {
  const std::string trace = Path("t.jsonl");
  const CommandResult run =
      RunGame({"--autoplay", "--until", "level:3", "--trace", trace}, Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<Json> lines = ReadTrace(trace);
  EXPECT_EQ(OfKind(lines, "scene").size(), 4u) << "the entry and three levels";
  std::map<std::string, int> counts = CountByName(Sounds(lines));
  EXPECT_EQ(counts["music"], 1);
  EXPECT_EQ(counts["success"], 3);
  EXPECT_GE(counts["tap"], 3) << "a menu's play for each level";
  // The first two success screens are played out (the run stops as the third shows).
  EXPECT_EQ(counts["star"], 6) << "three stars on each, won well";
  EXPECT_GE(counts["coins"], 2) << "the coins of each reward landing on the counter";
}

// The moments a good player never meets: a compression off the beat, and a breath held to twice
// full, whose warning repeats slowly while the gauge stays over full, until the failure screen.
TEST_F(GameSounds, AMissTheWarningAndTheFailureAreHeard) {
  // Tutorial1's monitor starts about 2.5 s in and shows its first marker 3.3 s later: taps
  // before that are all off the beat.
  const std::string early = WriteFile("early.json", R"([
    {"t": 1.0, "tap": "PlayArea"},
    {"t": 3.5, "tap": [540, 900]},
    {"t": 4.0, "tap": [540, 900]}
  ])");
  std::string trace = Path("miss.jsonl");
  CommandResult run = RunGame({"--scene", "scenes/levels/Tutorial1.scene", "--input", early,
                               "--seconds", "5", "--trace", trace},
                              Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(CountByName(Sounds(ReadTrace(trace)))["miss"], 2);

  // Tutorial2's gauge is full after a 2.5 s hold and lost after 5 s.
  const std::string hold = WriteFile("hold.json", R"([
    {"t": 1.0, "tap": "PlayArea"},
    {"t": 3.0, "down": [540, 700]},
    {"t": 12.0, "up": true}
  ])");
  trace = Path("fail.jsonl");
  run = RunGame({"--scene", "scenes/levels/Tutorial2.scene", "--input", hold, "--seconds", "14",
                 "--trace", trace},
                Scenes::Game);
  ASSERT_EQ(run.code, 0) << run.err;
  std::map<std::string, int> counts = CountByName(Sounds(ReadTrace(trace)));
  EXPECT_EQ(counts["breath_in"], 1);
  EXPECT_EQ(counts["breath_out"], 0) << "the lost breath is not counted";
  EXPECT_EQ(counts["fail"], 1);
  // 2.5 s over full at one warning every 0.8 s; the gauge stops at the failure.
  EXPECT_GE(counts["warning"], 3);
  EXPECT_LE(counts["warning"], 5);
}

// The level scene's one listener hears every button and toggle of it, the hidden screens' too.
TEST(ButtonSoundsInALevel, HearEveryButtonOfTheScene) {
  content::GameSettings settings;
  settings.assetsFolder = engine::DefaultAssetsFolder();
  std::string error;
  std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
  ASSERT_TRUE(scenes) << error;
  const engine::BuildList::Entry* level = scenes->Find("scenes/levels/Street1.scene");
  ASSERT_NE(level, nullptr);
  engine::HostOptions options;
  options.buildList = std::move(*scenes);
  engine::Host host(std::move(options));
  ASSERT_TRUE(host.Start(level->index));
  host.StepFrame(engine::ToMicroseconds(1.0 / 60.0));

  const ButtonSounds* listener = host.Scenes().FindFirst<ButtonSounds>();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->Object().Name(), content::kSoundsObject);
  int buttons = 0;
  int controls = 0;
  std::function<void(const engine::SceneObject&)> count = [&](const engine::SceneObject& o) {
    std::vector<engine::Button*> b;
    std::vector<engine::Toggle*> t;
    o.GetComponents(b);
    o.GetComponents(t);
    buttons += static_cast<int>(b.size());
    controls += static_cast<int>(b.size() + t.size());
    for (const engine::SceneObject* child : o.Children())
      count(*child);
  };
  for (const engine::SceneObject* root : listener->Object().GetScene().RootObjects())
    count(*root);
  EXPECT_GE(buttons, 4) << "play, retry, continue, retry after a failure";
  EXPECT_EQ(listener->ControlCount(), controls);
}

}  // namespace
