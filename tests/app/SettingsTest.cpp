// The settings panel as a player uses it: the gear on the main menu, a switch, the close button.
// Each switch turns off exactly its own thing, at once and in the store, and it is still off
// after a restart (a second run on the same data folder, played on to the success screen's stars)
// before anything plays; a second click turns it back on.
#include <gtest/gtest.h>

#include <string>

#include "AppTest.h"
#include "engine/audio/SoundSettings.h"

using Json = nlohmann::json;

namespace {

struct SwitchCase {
  const char* toggle;  // the switch's object, as a script names it
  const char* key;     // its store key
  bool effects;        // what it silences
  bool music;
  bool vibration;
};

class SettingsSwitch : public AppTest, public testing::WithParamInterface<SwitchCase> {
 protected:
  ~SettingsSwitch() override { engine::SoundSettings::Reset(); }

  // Opens the settings from the main menu once its side column is in, clicks the switch, closes
  // the panel.
  CommandResult ClickSwitch(const std::string& trace) const {
    const std::string script = WriteFile(
        "click.json", std::string(R"([{"t":2.7,"tap":"SettingsButton"},{"t":3.1,"tap":")") +
                          GetParam().toggle + R"("},{"t":3.5,"tap":"SettingsCloseButton"}])");
    return RunGame({"--scene", "scenes/levels/Tutorial1.scene", "--input", script, "--seconds", "4",
                    "--trace", Path(trace), "--dump-store"},
                   Scenes::Game);
  }

  static void ExpectSilenced(bool effects, bool music) {
    EXPECT_EQ(engine::SoundSettings::Muted(engine::SoundGroup::Effects), effects);
    EXPECT_EQ(engine::SoundSettings::Muted(engine::SoundGroup::Music), music);
  }
};

TEST_P(SettingsSwitch, TurnsOffItsOwnThingAtOnceAndAfterARestart) {
  const SwitchCase& c = GetParam();
  const CommandResult off = ClickSwitch("off.jsonl");
  ASSERT_EQ(off.code, 0) << off.err;
  const Json offStore = Json::parse(off.out);
  EXPECT_EQ(offStore.value(c.key, -1), 0);
  EXPECT_EQ(offStore.size(), 3u) << "only its own key is written: " << offStore.dump();
  ExpectSilenced(c.effects, c.music);

  // The restart: nothing carries over in the process, all of it comes from the store.
  engine::SoundSettings::Reset();
  const CommandResult played =
      RunGame({"--scene", "scenes/levels/Tutorial1.scene", "--autoplay", "--seconds", "19",
               "--trace", Path("played.jsonl"), "--dump-store"},
              Scenes::Game);
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_EQ(Json::parse(played.out).value(c.key, -1), 0);
  ExpectSilenced(c.effects, c.music);
  const std::vector<Json> lines = ReadTrace(Path("played.jsonl"));
  const std::vector<Json> haptics = OfKind(lines, "haptic");
  ASSERT_FALSE(haptics.empty()) << "the heart massage vibrates";
  for (const Json& line : haptics)
    EXPECT_EQ(line.value("muted", false), c.vibration) << line;
  int stars = 0;
  for (const Json& line : OfKind(lines, "sound")) {
    const bool music = line["name"] == "music";
    if (line["name"] == "star") ++stars;
    EXPECT_EQ(line.value("muted", false), music ? c.music : c.effects) << line;
  }
  EXPECT_EQ(stars, 3) << "the success screen's stars, won well, heard or muted with the effects";

  // Clicked again, it is on again.
  const CommandResult on = ClickSwitch("on.jsonl");
  ASSERT_EQ(on.code, 0) << on.err;
  EXPECT_EQ(Json::parse(on.out).value(c.key, -1), 1);
  ExpectSilenced(false, false);
}

const SwitchCase kSwitches[] = {
    {"SoundToggle", "sound_on", true, false, false},
    {"MusicToggle", "music_on", false, true, false},
    {"VibrationToggle", "vibration_on", false, false, true},
};

std::string SwitchName(const testing::TestParamInfo<SwitchCase>& param) {
  return param.param.toggle;
}

INSTANTIATE_TEST_SUITE_P(EachSwitch, SettingsSwitch, testing::ValuesIn(kSwitches), SwitchName);

}  // namespace
