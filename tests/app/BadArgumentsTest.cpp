// Arguments the command line refuses: exit 2 and one line on stderr that names what is wrong,
// before any scene runs or any file is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppTest.h"

using testing::HasSubstr;

namespace {

// One refused command line. The reason is matched as a substring of stderr, so its remaining
// wording is free.
struct BadCase {
  std::vector<std::string> args;  // after `firstaid run --data-dir <folder>`
  std::string named;              // what the reason must mention
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, so it must
// stay in the namespace of BadCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  for (const std::string& a : c.args)
    *os << a << ' ';
}

class BadRunArguments : public AppTest, public testing::WithParamInterface<BadCase> {};

// Each case also asks for a usable trace file, so that the last check can show the refusal came
// before the trace was opened.
TEST_P(BadRunArguments, ExitTwoWithOneLineNamingTheProblem) {
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--trace", Path("t.jsonl")});
  const CommandResult run = RunGame(args);
  EXPECT_EQ(run.code, 2);
  // Exactly one line: a usage text or a second complaint after the reason fails the test too.
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr(GetParam().named));
  EXPECT_EQ(run.out, "");
  // The folder is new and empty for each test, so a store found here could only come from this
  // run.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "store.db")) << "the game ran";
  EXPECT_FALSE(std::filesystem::exists(Path("t.jsonl"))) << "a trace was begun";
}

// Each entry becomes a test with its own folder. An entry that names only the flag leaves open how
// the value is reported, while one like "--frames 3x" requires the value to be echoed. Some values
// parse as numbers and are still refused for their size: 1e300 seconds, or 9223372036854775807
// frames, which fits a signed 64-bit integer, where 18446744073709551616 is 2^64 and fits no
// 64-bit one. Frames and seconds are each accepted forms, but not together.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadRunArguments,
    testing::Values(
        BadCase{{"--frames", "0"}, "--frames"}, BadCase{{"--frames", "-3"}, "--frames"},
        BadCase{{"--frames", "ten"}, "--frames"},
        BadCase{{"--frames", "5", "--seconds", "1"}, "--seconds"},
        BadCase{{"--seconds", "0"}, "--seconds"}, BadCase{{"--seconds", "1e300"}, "--seconds"},
        BadCase{{"--dt", "0"}, "--dt"}, BadCase{{"--dt", "-0.01"}, "--dt"},
        BadCase{{"--dt", "nan"}, "--dt"}, BadCase{{"--dt", "5"}, "--dt"},
        BadCase{{"--until", "state:WON"}, "state:WON"},
        BadCase{{"--until", "level:-1"}, "level:-1"},
        BadCase{{"--until", "level:two"}, "level:two"},
        BadCase{{"--until", "frames:3"}, "frames:3"}, BadCase{{"--until", "scene:"}, "--until"},
        BadCase{{"--screen", "1080"}, "--screen"}, BadCase{{"--screen", "0x1920"}, "--screen"},
        BadCase{{"--screen", "1080x"}, "--screen"},
        BadCase{{"--screen", "1080x1920x3"}, "--screen"},
        BadCase{{"--screen", "99999x1920"}, "--screen"},
        BadCase{{"--screenshot", "shot.png"}, "--screenshot"},
        BadCase{{"--screenshot", "1:shot.jpg"}, "--screenshot"},
        BadCase{{"--screenshot", "-1:shot.png"}, "--screenshot"},
        BadCase{{"--screenshot", "soon:shot.png"}, "--screenshot"},
        BadCase{{"--screenshot", "1:.png"}, "--screenshot"},
        // A folder that is not there is refused, not made.
        BadCase{{"--screenshot", "1:no/such/folder/a.png"}, "no folder no/such/folder"},
        BadCase{{"--frames", "18446744073709551616"}, "--frames 18446744073709551616"},
        BadCase{{"--frames", "9223372036854775807"}, "--frames 9223372036854775807"},
        BadCase{{"--frames", "3x"}, "--frames 3x"},
        // Unknown scenes, by path and by bare name: the run could never meet them.
        BadCase{{"--until", "scene:nowhere"}, "--until scene:nowhere: no such scene"},
        BadCase{{"--until", "scene:scenes/Nowhere.scene"}, "scene:scenes/Nowhere.scene"},
        BadCase{{"--input", "/dev/zero"}, "/dev/zero: not a regular file"},
        BadCase{{"--scene", "7"}, "--scene 7"}, BadCase{{"--scene", "Nowhere"}, "--scene Nowhere"},
        BadCase{{"--input", "missing.json"}, "missing.json"}, BadCase{{"--bogus"}, "--bogus"},
        BadCase{{"--frames", "3", "extra"}, "extra"}));

// The flags are well formed here; what fails is the file, whose folder does not exist. That ends
// like a bad flag, in exit 2 and one line naming the file.
TEST_F(AppTest, UnusableTraceFileIsRefused) {
  const CommandResult run = RunGame({"--frames", "1", "--trace", Path("no/such/folder/t.jsonl")});
  EXPECT_EQ(run.code, 2);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("t.jsonl"));
}

TEST_F(AppTest, CommandsThatDoNotExistAreRefused) {
  // The entries call Folder(), which needs a running fixture, so they are a table inside the test
  // and not parameters like the flags above. The first entry is empty: the program's name alone.
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{}, "expected a command"},
      {{"frobnicate"}, "frobnicate"},
      {{"store"}, "dump, get KEY or reset"},
      {{"store", "wipe", "--data-dir", Folder().string()}, "wipe"},
      {{"store", "get", "--data-dir", Folder().string()}, "key"},
      // Checked before a window is opened, as for run.
      {{"play", "--until", "scene:nowhere", "--data-dir", Folder().string()},
       "--until scene:nowhere: no such scene"},
  };
  for (const auto& c : cases) {
    // Run and not RunGame, which would put "run --data-dir" in front of every case. The entries
    // that name a folder therefore pass it themselves.
    const CommandResult run = Run(c.args);
    EXPECT_EQ(run.code, 2) << c.named;
    // This leaves the whole test, so the cases after the first one with a wrong number of lines
    // are not tried.
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.named));
  }
}

}  // namespace
