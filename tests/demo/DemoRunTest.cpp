// The demo level played headless from an input script, checked from its trace: a drag drives
// the player with the joystick, keys drop pooled crates and spinners that go back to their
// pools, switch the live camera and shake it, and move the saved level on and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

constexpr const char* kTour = R"([
  {"t": 0.5, "key": "O"}, {"t": 0.6, "key": "O"}, {"t": 0.7, "key": "R"},
  {"t": 1.0, "down": [540, 700]}, {"t": 1.2, "move": [600, 850]}, {"t": 1.4, "move": [700, 1000]},
  {"t": 3.0, "up": true},
  {"t": 3.2, "key": "S"}, {"t": 3.4, "key": "D"}, {"t": 4.8, "key": "S"}, {"t": 5.0, "key": "F"},
  {"t": 5.2, "key": "O"}, {"t": 5.3, "key": "R"}
])";

class DemoRunTest : public testing::Test {
 protected:
  // The trace of `firstaid run --scene Demo` with `script` for `seconds`.
  std::vector<json> Run(const std::string& script, const char* seconds, bool dev) {
    folder.Write("script.json", script);
    const std::string trace = (folder.Path() / "trace.jsonl").string();
    const std::string data = (folder.Path() / (dev ? "dev" : "player")).string();
    const std::string input = (folder.Path() / "script.json").string();
    std::vector<std::string> args = {"firstaid",  "run",   "--data-dir", data,  "--scene", "Demo",
                                     "--seconds", seconds, "--input",    input, "--trace", trace};
    if (dev) args.push_back("--dev");
    std::vector<const char*> argv;
    for (const std::string& a : args)
      argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(app::RunCommandLine(int(argv.size()), argv.data(), out, err), 0) << err.str();
    std::vector<json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
      lines.push_back(json::parse(line));
    return lines;
  }

  static std::vector<std::string> Logs(const std::vector<json>& trace) {
    std::vector<std::string> texts;
    for (const json& line : trace) {
      if (line["kind"] != "log") continue;
      EXPECT_NE(line["level"], "error") << line["text"];
      texts.push_back(line["text"]);
    }
    return texts;
  }
  static int Starting(const std::vector<std::string>& logs, const std::string& prefix) {
    int n = 0;
    for (const std::string& text : logs)
      n += text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  testing_support::TempFolder folder;
};

TEST_F(DemoRunTest, AScriptedTourDrivesThePlayerThePoolsAndTheCameras) {
  const std::vector<std::string> logs = Logs(Run(kTour, "11", true));

  // The drag pulled the stick up and right: the player walked from (0, -2) that way.
  float x = 0.f, z = 0.f;
  ASSERT_EQ(Starting(logs, "Player stopped at "), 1);
  for (const std::string& text : logs)
    std::sscanf(text.c_str(), "Player stopped at (%f, %f)", &x, &z);
  EXPECT_GT(x, 1.f);
  EXPECT_GT(z, 1.f);

  // Three crates and two spinners out; every crate (4 s) and the first spinner (6 s) came back
  // within the run, the last spinner (out at 5.3 s) not yet.
  EXPECT_EQ(Starting(logs, "Crate dropped at "), 3);
  EXPECT_EQ(Starting(logs, "Spinner dropped at "), 2);
  EXPECT_EQ(Starting(logs, "Values reset for SCENEOBJECT obstacle done."), 3);
  EXPECT_EQ(Starting(logs, "Values reset for ROTATING obstacle done."), 1);

  std::vector<std::string> cameras;
  for (const std::string& text : logs) {
    if (text.rfind("Camera", 0) == 0) cameras.push_back(text);
  }
  EXPECT_EQ(cameras, (std::vector<std::string>{"Camera 1 is live", "Camera shake: Default",
                                               "Camera 2 is live", "Camera shake: Strong"}));
}

TEST_F(DemoRunTest, APlayersRunMovesWithTheJoystickButTakesNoKeys) {
  const std::vector<std::string> logs = Logs(Run(kTour, "7", false));
  EXPECT_EQ(Starting(logs, "Player stopped at "), 1);
  EXPECT_EQ(Starting(logs, "Crate dropped at "), 0);
  EXPECT_EQ(Starting(logs, "Spinner dropped at "), 0);
  EXPECT_EQ(Starting(logs, "Camera"), 0);
}

TEST_F(DemoRunTest, ADragOnTheDevelopmentPanelMovesNoPlayer) {
  const std::vector<std::string> logs = Logs(Run(
      R"([{"t": 0.5, "tap": "LevelVariablesButton"}, {"t": 1.0, "down": [540, 700]},
          {"t": 1.2, "move": [700, 900]}, {"t": 2.0, "up": true}])",
      "2.5", true));
  EXPECT_EQ(Starting(logs, "Player stopped at "), 0);
}

TEST_F(DemoRunTest, TheLevelKeysSaveTheLevelAndReloadTheScene) {
  const std::vector<json> trace = Run(
      R"([{"t": 0.5, "key": "I"}, {"t": 1.0, "key": "I"}, {"t": 1.5, "key": "L"},
          {"t": 2.0, "key": "Z"}])",
      "2.5", true);
  std::vector<int> saved;
  int loads = 0;
  for (const json& line : trace) {
    if (line["kind"] == "scene") {
      EXPECT_EQ(line["path"], "scenes/demo/Demo.scene");
      ++loads;
    }
    if (line["kind"] == "store" && line["op"] == "set" && line["key"] == "LEVEL_ID")
      saved.push_back(line["value"]);
  }
  EXPECT_EQ(loads, 5);  // the start, then one per key
  EXPECT_EQ(saved, (std::vector<int>{1, 2, 0}));
}

}  // namespace
