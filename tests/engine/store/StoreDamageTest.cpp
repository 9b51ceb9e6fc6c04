// Store files that SQLite still opens but that would lose the player's progress if used as they
// are: each is noticed at open with one error line, and the progress it held is kept.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "SqliteProbe.h"
#include "TempFolder.h"
#include "UnwritableFolder.h"
#include "engine/log/Log.h"
#include "engine/store/PersistentStore.h"

namespace engine {
namespace {

std::size_t ErrorCount(const LogCapture& capture) {
  std::size_t count = 0;
  for (const LogLine& line : capture.Lines())
    count += line.level == LogLevel::Error;
  return count;
}

void SaveProgress(const std::filesystem::path& folder) {
  PersistentStore store(folder);
  store.SetInt("LEVEL_ID", 5);
  store.SetInt("Currency", 120);
  ASSERT_TRUE(store.Flush());
}

// Reopened after the repair: the progress is there, the file takes writes and reopens cleanly.
void ExpectProgressKeptAndSavable(PersistentStore& store, const std::filesystem::path& folder) {
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("LEVEL_ID"), 5);
  EXPECT_EQ(store.GetInt("Currency"), 120);
  store.SetInt("LEVEL_ID", 6);
  EXPECT_TRUE(store.Flush());
  LogCapture capture;
  PersistentStore reopened(folder);
  EXPECT_EQ(ErrorCount(capture), 0u);
  EXPECT_EQ(reopened.GetInt("LEVEL_ID"), 6);
  EXPECT_EQ(reopened.GetInt("Currency"), 120);
  EXPECT_EQ(
      SqliteProbe(folder / "store.db").QueryInt("SELECT count(*) FROM kv WHERE key = 'LEVEL_ID'"),
      1);
}

TEST(StoreDamage, KeysOutOfOrderAreRebuiltIntoAFreshFileKeepingEveryRow) {
  TempFolder folder;
  const auto db = folder.Path() / "store.db";
  {
    // Rows stored in descending key order under a table that declares them ascending: the
    // quick check passes it, and an upsert would miss the row it should replace.
    SqliteProbe probe(db);
    probe.Execute(
        "CREATE TABLE kv(key TEXT NOT NULL, type INTEGER NOT NULL, value ANY, "
        "PRIMARY KEY(key DESC)) STRICT, WITHOUT ROWID");
    probe.Execute("INSERT INTO kv VALUES ('Currency', 1, 120), ('LEVEL_ID', 1, 5), ('z', 3, 'x')");
    probe.Execute("PRAGMA writable_schema=ON");
    probe.Execute(
        "UPDATE sqlite_schema SET sql = 'CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type "
        "INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID' WHERE name = 'kv'");
  }
  LogCapture capture;
  PersistentStore store(folder.Path());
  EXPECT_EQ(ErrorCount(capture), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "store.db.bad-1"));
  EXPECT_EQ(store.GetString("z"), "x");
  ExpectProgressKeptAndSavable(store, folder.Path());
}

TEST(StoreDamage, AHeaderThatAllowsReadingOnlyIsMovedAsideKeepingTheProgress) {
  TempFolder folder;
  SaveProgress(folder.Path());
  {
    // Byte 18, the write version: above 2 SQLite reads the file and refuses every write.
    std::fstream file(folder.Path() / "store.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);
    file.put('\x03');
  }
  LogCapture capture;
  PersistentStore store(folder.Path());
  EXPECT_EQ(ErrorCount(capture), 1u);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "store.db.bad-1"));
  ExpectProgressKeptAndSavable(store, folder.Path());
}

TEST(StoreDamage, AReadOnlyFolderStillGivesTheProgressAndSaysOnceItCannotBeSaved) {
  TempFolder folder;
  SaveProgress(folder.Path());
  UnwritableFolder readOnly(folder.Path());
  if (!readOnly.Works()) GTEST_SKIP() << "this file system cannot make a folder unwritable";
  LogCapture capture;
  {
    PersistentStore store(folder.Path());
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("LEVEL_ID"), 5);
    EXPECT_EQ(store.GetInt("Currency"), 120);
    store.SetInt("LEVEL_ID", 6);
    EXPECT_FALSE(store.Flush()) << "a flush that wrote nothing must not report success";
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_EQ(capture.Lines().size(), 1u);
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_NE(capture.Lines().front().text.find("cannot be saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "store.db.bad-1"));
}

TEST(StoreDamage, ADanglingLinkIsMovedAsideAndItsTargetNeverCreated) {
  TempFolder folder;
  TempFolder elsewhere;
  const auto target = elsewhere.Path() / "made.db";
  std::filesystem::create_directories(folder.Path() / "data");
  const auto data = folder.Path() / "data";
  std::filesystem::create_symlink(target, data / "store.db");
  LogCapture capture;
  PersistentStore store(data);
  EXPECT_EQ(ErrorCount(capture), 1u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
  EXPECT_TRUE(std::filesystem::is_symlink(data / "store.db.bad-1"));
  EXPECT_FALSE(std::filesystem::is_symlink(data / "store.db"));
  store.SetInt("LEVEL_ID", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace engine
