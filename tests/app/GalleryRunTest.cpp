// The gallery's way into a level, played by the autoplayer through the menu's LEVELS button and a
// tile: a replay pays but leaves the saved level where it was. And the flag's refusals.
#include "app/AppTest.h"

namespace {

TEST_F(AppTest, BadGalleryLevelsAreOneLineRefusals) {
  for (const char* command : {"run", "play"}) {
    for (const std::vector<std::string>& flags : {std::vector<std::string>{"--gallery-level", "2"},
                                                  {"--autoplay", "--gallery-level", "0"},
                                                  {"--autoplay", "--gallery-level", "10"},
                                                  {"--autoplay", "--gallery-level", "2x"}}) {
      std::vector<std::string> args{command};
      args.insert(args.end(), flags.begin(), flags.end());
      SCOPED_TRACE(testing::PrintToString(args));
      const CommandResult r = Run(args, Scenes::Game);
      EXPECT_EQ(r.code, 2);
      ASSERT_EQ(r.ErrLines().size(), 1u);
      EXPECT_NE(r.err.find("--gallery-level"), std::string::npos) << r.err;
    }
  }
}

// From an empty data folder the autoplayer plays to level 9 (one-based 10), then starts level 2
// from the gallery: it is played and paid as a replay, and the game goes back to the saved level.
TEST_F(AppTest, ALevelStartedFromTheGalleryIsAReplay) {
  CommandResult first =
      RunGame({"--autoplay", "--until", "level:9", "--seconds", "3000"}, Scenes::Game);
  ASSERT_EQ(first.code, 0) << first.err;

  const CommandResult r = RunGame({"--autoplay", "--gallery-level", "2", "--until", "level:10",
                                   "--seconds", "3000", "--trace", Path("t.jsonl")},
                                  Scenes::Game);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<nlohmann::json> trace = ReadTrace(Path("t.jsonl"));
  std::vector<std::string> scenes;
  for (const nlohmann::json& line : OfKind(trace, "scene"))
    scenes.push_back(line["path"]);
  ASSERT_GE(scenes.size(), 4u);
  EXPECT_EQ(scenes[1], "scenes/levels/Beach1.scene");     // the saved level, 9
  EXPECT_EQ(scenes[2], "scenes/levels/Tutorial2.scene");  // level 2, from the gallery
  EXPECT_EQ(scenes[3], "scenes/levels/Beach1.scene");     // after the replay, the saved level again

  // What the replay stored, between its scene and the next one.
  bool inReplay = false, completed = false, paid = false, movedOn = false;
  for (const nlohmann::json& line : trace) {
    const std::string kind = line["kind"];
    if (kind == "scene") {
      if (inReplay) break;
      inReplay = line["path"] == "scenes/levels/Tutorial2.scene";
    }
    if (!inReplay || kind != "store" || line["op"] != "set") continue;
    if (line["key"] == "LevelCompleted1" && line["value"] == 1) completed = true;
    if (line["key"] == "Currency") paid = true;
    if (line["key"] == "LEVEL_ID") movedOn = true;
  }
  EXPECT_TRUE(completed);
  EXPECT_TRUE(paid);
  EXPECT_FALSE(movedOn);
}

}  // namespace
