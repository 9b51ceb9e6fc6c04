// The data folder under careless hands, through the command line: damaged store files, outputs
// aimed at the game's own files, a folder that cannot be written, a second process on the same
// folder. Each ends in one clear line and the player's progress is kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AppTest.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PersistentStore.h"
#include "engine/store/UnwritableFolder.h"

using testing::HasSubstr;
using Json = nlohmann::json;

namespace {

class DataFolderFaults : public AppTest {
 protected:
  void SetUp() override {
    engine::PersistentStore store(Folder());
    store.SetInt("LEVEL_ID", 4);
    ASSERT_TRUE(store.Flush());
  }
  std::string Dir() const { return Folder().string(); }
  Json Dump() const {
    const CommandResult dump = Run({"store", "dump", "--data-dir", Dir()});
    EXPECT_EQ(dump.code, 0) << dump.err;
    return Json::parse(dump.out, nullptr, false);
  }
};

TEST_F(DataFolderFaults, AHeaderThatAllowsReadingOnlyKeepsTheProgressAndLetsARunSave) {
  {
    std::fstream file(Folder() / "store.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);
    file.put('\x03');
  }
  const CommandResult run = RunGame({"--seconds", "2", "--dump-store"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("store.db.bad-1"));
  EXPECT_EQ(Dump(), (Json{{"LEVEL_ID", 4}, {"demo_runs", 1}}));

  // And once more damaged, `store reset` moves it aside and empties the store.
  {
    std::fstream file(Folder() / "store.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);
    file.put('\x03');
  }
  const CommandResult reset = Run({"store", "reset", "--data-dir", Dir()});
  EXPECT_EQ(reset.code, 0) << reset.err;
  EXPECT_EQ(Dump(), Json::object());
}

TEST_F(DataFolderFaults, AReadOnlyFolderShowsTheProgressAndARunSaysItCannotSave) {
  engine::UnwritableFolder readOnly(Folder());
  if (!readOnly.Works()) GTEST_SKIP() << "this file system cannot make a folder unwritable";
  EXPECT_EQ(Dump(), (Json{{"LEVEL_ID", 4}}));

  // The demo run counts itself in the store, which cannot be written: never a success.
  const CommandResult run = RunGame({"--seconds", "2", "--dump-store"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(Json::parse(run.out, nullptr, false), (Json{{"LEVEL_ID", 4}, {"demo_runs", 1}}));
  EXPECT_THAT(run.err, HasSubstr("cannot be saved"));
  EXPECT_THAT(run.err, HasSubstr("could not be saved"));
  EXPECT_LE(run.ErrLines().size(), 3u) << run.err;
}

TEST_F(DataFolderFaults, OutputsAimedAtTheGamesOwnFilesAreRefusedBeforeAnythingIsWritten) {
  const std::filesystem::path elsewhere = Folder() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_symlink(Folder() / "store.db", elsewhere / "link.jsonl");
  std::filesystem::create_hard_link(Folder() / "store.db", elsewhere / "hard.jsonl");
  const struct {
    const char* flag;
    std::string file;
  } cases[] = {
      {"--trace", Path("store.db")},
      {"--trace", Path("store.db-wal")},
      {"--trace", Dir() + "/./elsewhere/../store.db"},
      {"--trace", (elsewhere / "link.jsonl").string()},
      {"--trace", (elsewhere / "hard.jsonl").string()},
      {"--trace", Path("analytics.jsonl")},
      {"--trace", Path("remote_config.json")},
      {"--screenshot", "0:" + Path("store.db.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CommandResult run = RunGame({"--frames", "5", c.flag, c.file});
    EXPECT_EQ(run.code, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_THAT(run.err, HasSubstr("data folder"));
    EXPECT_EQ(Dump(), (Json{{"LEVEL_ID", 4}}));
  }
  // A file of the player's own in the folder is not the game's.
  EXPECT_EQ(RunGame({"--frames", "5", "--trace", Path("mine.jsonl")}).code, 0);
}

TEST_F(DataFolderFaults, ASecondProcessOnTheFolderIsRefusedAndAStaleLockIsNot) {
  {
    std::string error;
    const auto held = engine::DataFolderLock::Acquire(Folder(), error);
    ASSERT_NE(held, nullptr) << error;
    const CommandResult run = RunGame({"--frames", "5"});
    EXPECT_EQ(run.code, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_THAT(run.err, HasSubstr("in use"));
    const CommandResult reset = Run({"store", "reset", "--data-dir", Dir()});
    EXPECT_EQ(reset.code, 2);
    ASSERT_EQ(reset.ErrLines().size(), 1u) << reset.err;
    EXPECT_THAT(reset.err, HasSubstr("in use"));
    // Looking needs no lock.
    EXPECT_EQ(Dump(), (Json{{"LEVEL_ID", 4}}));
  }
  // The lock file a killed process leaves behind holds no lock.
  std::ofstream(Folder() / engine::DataFolderLock::kFileName, std::ios::trunc) << "999999999\n";
  EXPECT_EQ(RunGame({"--frames", "5"}).code, 0);
  EXPECT_EQ(Run({"store", "reset", "--data-dir", Dir()}).code, 0);
  EXPECT_EQ(Dump(), Json::object());
}

TEST_F(DataFolderFaults, LookingAtAMissingFolderDoesNotCreateIt) {
  const std::string missing = Path("not/there");
  const CommandResult dump = Run({"store", "dump", "--data-dir", missing});
  EXPECT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.out, "{}\n");
  EXPECT_EQ(Run({"store", "get", "LEVEL_ID", "--data-dir", missing}).code, 1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "not"));
}

}  // namespace
