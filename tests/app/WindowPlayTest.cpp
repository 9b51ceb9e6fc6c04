// `firstaid play` in a window on SDL's offscreen driver (skipped where even that cannot be made):
// the autoplayer and the input script play through the window's mouse and keyboard, and
// --until and --seconds end the run as in `firstaid run`. A whole level takes over half a minute
// in real time: scripts/check-mouse-play.sh plays one to the end under a display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "AppTest.h"

using Json = nlohmann::json;

namespace {

// Sets an environment variable for a scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_Old) {
      setenv(m_Name, m_Old->c_str(), 1);
    } else {
      unsetenv(m_Name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};

class WindowPlay : public AppTest {
 protected:
  // `firstaid play --data-dir <this test's folder> args...` on the game's scenes, offscreen.
  CommandResult Play(const std::vector<std::string>& args) const {
    const ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    std::vector<std::string> full{"play", "--data-dir", Folder().string()};
    full.insert(full.end(), args.begin(), args.end());
    return Run(full, Scenes::Game);
  }
  static bool NoWindow(const CommandResult& run) {
    return run.code == 2 && run.err.find("the window could not be opened") != std::string::npos;
  }
};

TEST_F(WindowPlay, TheAutoplayerAndTheScriptPlayThroughTheWindow) {
  const std::string trace = Path("t.jsonl");
  const std::string script = WriteFile("keys.json", R"([{"t":0,"key":"A"}])");
  const CommandResult run = Play({"--scene", "scenes/levels/Tutorial1.scene", "--autoplay",
                                  "--input", script, "--until", "state:GAME", "--trace", trace});
  if (NoWindow(run)) GTEST_SKIP() << "no offscreen window here";
  ASSERT_EQ(run.code, 0) << run.err;

  const std::vector<Json> lines = ReadTrace(trace);
  std::vector<std::string> states;
  for (const Json& e : OfKind(lines, "state"))
    states.push_back(e["to"]);
  EXPECT_EQ(states, (std::vector<std::string>{"GAME"})) << "the menu's tap started the level";

  // Every event pushed reached the game from the window in the frame it was pushed for, at its
  // position to the window unit; nothing else reached it.
  std::vector<Json> pushed, arrived;
  for (const Json& e : OfKind(lines, "input"))
    (e["source"] == "window" ? arrived : pushed).push_back(e);
  ASSERT_GE(pushed.size(), 2u) << "the key and the menu's tap";
  ASSERT_EQ(arrived.size(), pushed.size());
  for (std::size_t i = 0; i < pushed.size(); ++i) {
    SCOPED_TRACE(pushed[i].dump());
    EXPECT_EQ(arrived[i]["frame"], pushed[i]["frame"]);
    EXPECT_EQ(arrived[i]["action"], pushed[i]["action"]);
    if (pushed[i].contains("position")) {
      EXPECT_NEAR(arrived[i]["position"][0], pushed[i]["position"][0], 0.5);
      EXPECT_NEAR(arrived[i]["position"][1], pushed[i]["position"][1], 0.5);
    }
  }
}

TEST_F(WindowPlay, LimitsAndBadOptionsEndTheRunAsInRun) {
  const CommandResult limited =
      Play({"--scene", "1", "--until", "state:SUCCESS", "--seconds", "0.2"});
  if (NoWindow(limited)) GTEST_SKIP() << "no offscreen window here";
  EXPECT_EQ(limited.code, 1);
  // The bank holds every sound the game plays: nothing else may be said (a window with no sound
  // device says so in one line).
  std::vector<std::string> said = limited.ErrLines();
  std::erase_if(said, [](const std::string& line) {
    return line.starts_with("firstaid play: no sound (");
  });
  EXPECT_THAT(
      said, testing::ElementsAre("firstaid play: --until state:SUCCESS was not met within 0.2 s"));

  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case bad[] = {
      {{"--scene", "nowhere"}, "firstaid play: --scene nowhere: no such scene"},
      {{"--seconds", "0"}, "firstaid play: --seconds must be above 0"},
      {{"--until", "state:ASLEEP"}, "firstaid play: --until state:ASLEEP: unknown state"},
      {{"--trace", Path("no/such/folder/t.jsonl")}, "firstaid play: "},
  };
  for (const Case& c : bad) {
    const CommandResult run = Play(c.args);
    EXPECT_EQ(run.code, 2) << c.args.front();
    EXPECT_THAT(run.err, testing::StartsWith(c.error)) << c.args.front();
  }
}

}  // namespace
