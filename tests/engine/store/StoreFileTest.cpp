// What reaches the file, and when: reopening, one transaction per flush, only changed keys,
// odd keys and values, and folders where no file can be kept.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SqliteProbe.h"
#include "TempFolder.h"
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

TEST(StoreFile, ReopenKeepsFlushedWritesAndLosesTheRest) {
  TempFolder folder;
  {
    PersistentStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), folder.Path() / "store.db");
    store.SetInt("coins", 1);
    // The dividing line of the test: coins 1 is in the file from here on, while the two writes
    // below exist only in memory.
    store.Flush();
    store.SetInt("coins", 2);
    store.SetString("name", "Ann");
    // Leaving without Flush is what a crash does.
  }
  PersistentStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("coins"), 1);
  EXPECT_FALSE(reopened.HasKey("name"));
}

TEST(StoreFile, LeavingWithUnflushedChangesIsLogged) {
  TempFolder folder;
  // Declared outside the scope so that it outlives the store, whose warning comes only when it is
  // destroyed.
  LogCapture capture;
  {
    PersistentStore store(folder.Path());
    store.SetInt("coins", 2);
  }
  EXPECT_EQ(
      capture.Count(LogLevel::Warning, "store: closing " + (folder.Path() / "store.db").string() +
                                           " with 1 unflushed change(s); they are lost"),
      1u);
}

TEST(StoreFile, ChangesReachTheFileAllAtOnceOnFlush) {
  TempFolder folder;
  PersistentStore store(folder.Path());
  // A second connection sees committed rows only, so it can tell what a flush has written while
  // the store is still open.
  SqliteProbe probe(store.FilePath());
  for (int i = 0; i < 100; ++i)
    store.SetInt("k" + std::to_string(i), i);
  EXPECT_EQ(probe.QueryInt("SELECT count(*) FROM kv"), 0);
  store.Flush();
  EXPECT_EQ(probe.QueryInt("SELECT count(*) FROM kv"), 100);
  // 0 + 1 + ... + 99 is 4950. The sum catches wrong values that the right number of rows would
  // hide.
  EXPECT_EQ(probe.QueryInt("SELECT sum(value) FROM kv"), 99 * 100 / 2);

  // Clearing and then setting a key are pending together. Until the flush the file keeps its 100
  // old rows; after it only k5 may remain, so the later write must survive the clearing.
  store.DeleteAll();
  store.SetInt("k5", -5);
  EXPECT_EQ(probe.QueryInt("SELECT count(*) FROM kv"), 100);
  store.Flush();
  EXPECT_EQ(probe.Rows(), (std::map<std::string, std::string>{{"k5", "1|integer|-5"}}));
}

TEST(StoreFile, FlushWritesOnlyWhatChanged) {
  TempFolder folder;
  PersistentStore store(folder.Path());
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  store.Flush();

  // Rows edited behind the store's back show which keys a flush rewrites.
  SqliteProbe probe(store.FilePath());
  // The file now holds a 101, b 102 and c 103, while the store still believes in 1, 2 and 3.
  probe.Execute("UPDATE kv SET value = 100 + value");
  store.SetInt("a", 10);
  // If this counted as a change, the flush would put 2 back. The 102 expected below shows that the
  // row was left alone.
  store.SetInt("b", 2);  // the value it already holds
  store.DeleteKey("c");
  store.Flush();
  EXPECT_EQ(probe.Rows(),
            (std::map<std::string, std::string>{{"a", "1|integer|10"}, {"b", "1|integer|102"}}));
}

TEST(StoreFile, OddKeysAndValuesAreStoredAsData) {
  const std::vector<std::string> texts = {
      "",
      "it's",
      "\"quoted\"",
      "'; DROP TABLE kv; --",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "?1 :name @p $v ?",
      "\\ back slash %s %n",
      "line\nbreak\ttab\r",
      "h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x9A \xE6\x95\x91\xE6\x80\xA5 \xF0\x9F\xA9\xB9",
      std::string(10000, 'x'),
  };
  TempFolder folder;
  {
    PersistentStore store(folder.Path());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each text serves once as a key and once as the value of the text before it; the last one,
      // of 10000 letters, wraps round to the empty string.
      store.SetString(texts[i], texts[(i + 1) % texts.size()]);
      // The prefix keeps these keys apart from the plain texts, so both kinds live side by side.
      store.SetInt("int:" + texts[i], static_cast<int>(i));
    }
    store.Flush();
  }
  PersistentStore reopened(folder.Path());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Cut to 40 bytes so that the 10000-letter key does not flood a failure message.
    SCOPED_TRACE(texts[i].substr(0, 40));
    // The default "absent" tells a missing key from a stored empty string, which is a real value
    // here.
    EXPECT_EQ(reopened.GetString(texts[i], "absent"), texts[(i + 1) % texts.size()]);
    EXPECT_EQ(reopened.GetInt("int:" + texts[i], -1), static_cast<int>(i));
  }
  SqliteProbe probe(reopened.FilePath());
  // Ten texts give 20 rows. A smaller number would mean that two keys were merged or that a text
  // was run as SQL.
  EXPECT_EQ(probe.QueryInt("SELECT count(*) FROM kv"), static_cast<int>(2 * texts.size()));
}

TEST(StoreFile, MissingFoldersAreCreated) {
  TempFolder folder;
  const auto nested = folder.Path() / "a" / "b" / "c";
  PersistentStore store(nested);
  EXPECT_TRUE(store.IsPersistent());
  store.SetInt("coins", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "store.db"));
}

TEST(StoreFile, UnusableFolderLeavesAWorkingStoreInMemory) {
  TempFolder folder;
  std::ofstream(folder.Path() / "plain-file") << "x";
  // Creates a folder that is itself named store.db, so the path of the file is already taken by
  // something that cannot be opened as one.
  std::filesystem::create_directories(folder.Path() / "dir-as-file" / "store.db");
  struct Case {
    const char* name;
    std::filesystem::path dataFolder;
  };
  // Three different obstacles: an empty path, a parent that is a plain file so that no folder can
  // be created below it, and a folder in the place of the file.
  const Case cases[] = {
      {"no folder at all", {}},
      {"a file where a folder should be", folder.Path() / "plain-file" / "data"},
      {"a folder where the file should be", folder.Path() / "dir-as-file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that the single expected error belongs to this opening.
    LogCapture capture;
    PersistentStore store(c.dataFolder);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(ErrorCount(capture), 1u);
    EXPECT_TRUE(capture.Lines().back().text.ends_with("keeping the store in memory only"));
    store.SetInt("coins", 4);
    // Kept in memory, but never reported as saved.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 4);
  }
  // Never moved aside: it is not a bad store, only in the way.
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "dir-as-file" / "store.db"));
}

}  // namespace
}  // namespace engine
