// `firstaid run` on the built-in scene list: what a run does, what it writes, and when it stops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "AppTest.h"

using testing::HasSubstr;
using Json = nlohmann::json;

namespace {

class RunCommand : public AppTest {};

TEST_F(RunCommand, FramesRunWritesAStampedTraceAndDumpsTheStore) {
  const std::string trace = Path("t.jsonl");
  const CommandResult run = RunGame({"--frames", "600", "--trace", trace, "--dump-store"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Info lines go to the trace only; nothing here is a warning.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Json::parse(run.out), (Json{{"demo_runs", 1}}));

  const std::vector<Json> lines = ReadTrace(trace);
  ASSERT_FALSE(lines.empty());
  std::int64_t lastFrame = 0;
  for (const Json& line : lines) {
    ASSERT_TRUE(line["frame"].is_number_integer()) << line;
    ASSERT_TRUE(line["time"].is_number()) << line;
    ASSERT_TRUE(line["kind"].is_string()) << line;
    const std::int64_t frame = line["frame"];
    EXPECT_GE(frame, lastFrame) << "frames go back at " << line;
    lastFrame = frame;
    // The stamp is the clock after `frame` steps of 1/60 s, counted in whole microseconds.
    EXPECT_NEAR(line["time"].get<double>(), static_cast<double>(frame) * 16667e-6, 1e-9) << line;
  }

  const std::vector<Json> scenes = OfKind(lines, "scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0]["frame"], 0);
  EXPECT_EQ(scenes[0]["index"], 0);
  EXPECT_EQ(scenes[0]["path"], "scenes/demo/Entry.scene");
  EXPECT_EQ(scenes[1]["index"], 1);
  EXPECT_EQ(scenes[1]["path"], "scenes/demo/Playground.scene");

  const std::vector<Json> logs = OfKind(lines, "log");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs[0]["level"], "info");
  EXPECT_EQ(logs[0]["text"], "Playground ready");

  const std::vector<Json> store = OfKind(lines, "store");
  ASSERT_GE(store.size(), 2u);
  EXPECT_EQ(store[0]["op"], "set");
  EXPECT_EQ(store[0]["key"], "demo_runs");
  EXPECT_EQ(store[0]["value"], 1);
  EXPECT_EQ(store.back()["op"], "flush");
}

TEST_F(RunCommand, StoreOutlivesTheRun) {
  ASSERT_EQ(RunGame({"--seconds", "2"}).code, 0);
  const CommandResult second = RunGame({"--seconds", "2", "--dump-store"});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(Json::parse(second.out), (Json{{"demo_runs", 2}}));
}

struct UntilCase {
  std::vector<std::string> args;
  int code;
};

// Test names show the arguments, not the bytes of the case.
void PrintTo(const UntilCase& c, std::ostream* os) {
  for (const std::string& a : c.args)
    *os << a << ' ';
  *os << "-> " << c.code;
}

class RunUntil : public AppTest, public testing::WithParamInterface<UntilCase> {};

// The demo level reaches GAME about 3 s and SUCCESS about 6 s into the run, in the playground
// that opens after 1 s: each condition is met inside a limit past its moment, not before it.
TEST_P(RunUntil, MetOnlyOnceTheGameGetsThere) {
  const CommandResult run = RunGame(GetParam().args);
  EXPECT_EQ(run.code, GetParam().code) << run.err;
  if (run.code == 1) {
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_THAT(run.err, HasSubstr("was not met"));
  } else {
    EXPECT_EQ(run.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, RunUntil,
    testing::Values(
        UntilCase{{"--until", "state:SUCCESS"}, 0},
        UntilCase{{"--until", "state:SUCCESS", "--seconds", "5.5"}, 1},
        UntilCase{{"--until", "state:GAME", "--seconds", "3.5"}, 0},
        UntilCase{{"--until", "state:GAME", "--frames", "150"}, 1},
        UntilCase{{"--until", "state:FAILURE", "--seconds", "10"}, 1},
        UntilCase{{"--until", "scene:Playground", "--seconds", "1.5"}, 0},
        UntilCase{{"--until", "scene:scenes/demo/Playground.scene", "--seconds", "1.5"}, 0},
        UntilCase{{"--until", "scene:Playground", "--seconds", "0.5"}, 1},
        UntilCase{{"--scene", "Playground", "--until", "scene:Entry", "--seconds", "3"}, 1}));

// The limits decide which frames run, so a script action just inside or outside the limit shows
// where the run ended: the last frame is the last one that starts before the limit.
TEST_F(RunCommand, DefaultLimitIsSixtySecondsOrSixHundredWithUntil) {
  const std::string script = WriteFile("edge.json", R"([
    {"t": 59.9, "key": "A"}, {"t": 60.0, "key": "B"},
    {"t": 599.9, "key": "C"}, {"t": 600.0, "key": "D"}])");
  auto keysPushed = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--dt", "0.1", "--input", script, "--trace", Path("t.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    const CommandResult run = RunGame(args);
    std::string keys;
    for (const Json& line : OfKind(ReadTrace(Path("t.jsonl")), "input"))
      keys += line.value("key", "");
    return std::make_pair(run, keys);
  };

  const auto [plain, plainKeys] = keysPushed({});
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plainKeys, "A");

  // Not met, and the trace is still whole on exit 1 (ReadTrace checks every line).
  const auto [until, untilKeys] = keysPushed({"--until", "level:5"});
  EXPECT_EQ(until.code, 1);
  EXPECT_EQ(untilKeys, "ABC");
  ASSERT_EQ(until.ErrLines().size(), 1u) << until.err;
  EXPECT_THAT(until.err, HasSubstr("--until level:5 was not met within 600 s"));
}

// Offscreen rendering may be missing on a machine: then the run refuses with one line, and the
// tests that need pictures skip.
bool NoOffscreenRendering(const CommandResult& run) {
  return run.code == 2 && run.err.find("needs offscreen rendering") != std::string::npos;
}

TEST_F(RunCommand, ScreenshotsAreWrittenAtTheirTimesAtTheScreenSize) {
  std::filesystem::create_directory(Folder() / "shots");
  const CommandResult run =
      RunGame({"--frames", "30", "--screen", "90x160", "--screenshot", "0:" + Path("a.png"),
               "--screenshot", "0.25:" + Path("shots/b.PNG"), "--screenshot",
               "5:" + Path("late.png"), "--trace", Path("t.jsonl")});
  if (NoOffscreenRendering(run)) GTEST_SKIP() << run.err;
  EXPECT_EQ(run.code, 0) << run.err;
  // 30 frames are half a second: the one at 5 s is never reached, and says so once.
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("late.png (not written)"));
  EXPECT_FALSE(std::filesystem::exists(Path("late.png")));
  const std::vector<Json> logs = OfKind(ReadTrace(Path("t.jsonl")), "log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");

  for (const std::string& file : {Path("a.png"), Path("shots/b.PNG")}) {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG signature, then IHDR's width and height, big-endian.
    EXPECT_EQ(header[1], 'P');
    const auto be32 = [&](int at) {
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 90);
    EXPECT_EQ(be32(20), 160);
  }
}

TEST_F(RunCommand, PlayWithoutADisplayFailsWithOneLineAndKnowsItsFlags) {
  // No display here, whatever the machine has: a video driver that does not exist.
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  const CommandResult play = Run({"play", "--data-dir", Folder().string(), "--autoplay", "--dev"});
  if (previous) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_EQ(play.code, 2);
  ASSERT_EQ(play.ErrLines().size(), 1u) << play.err;
  EXPECT_THAT(play.err, testing::StartsWith("firstaid play: the window could not be opened: "));
  // A bad input script is refused before any window is tried.
  const CommandResult badScript = Run({"play", "--input", Path("missing.json")});
  EXPECT_EQ(badScript.code, 2);
  EXPECT_THAT(badScript.err, testing::StartsWith("firstaid play: --input "));
  EXPECT_EQ(Run({"play", "--frames", "3"}).code, 2);
}

TEST_F(RunCommand, HelpDocumentsTheDefaultLimits) {
  const CommandResult help = Run({"run", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.out, HasSubstr("600 s of simulated"));
  EXPECT_THAT(help.out, HasSubstr("60 s otherwise"));
}

}  // namespace
