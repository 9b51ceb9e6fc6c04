// Files that are not a usable store: each is moved aside untouched, logged, and replaced by an
// empty store that works. Then random files and rows, which must never crash the game.
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SqliteProbe.h"
#include "TempFolder.h"
#include "engine/log/Log.h"
#include "engine/store/PersistentStore.h"

namespace engine {
namespace {

using Bytes = std::string;

// A missing file reads as empty, so comparing the result with non-empty bytes also fails when the
// file is not there.
Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t size) {
  Bytes bytes(size, '\0');
  for (char& b : bytes)
    b = static_cast<char>(rng());
  return bytes;
}

// A real store of several pages, written and closed, as the bytes of store.db.
Bytes GoodStoreBytes() {
  TempFolder folder;
  {
    PersistentStore store(folder.Path());
    // 300 strings of 200 characters are 60000 bytes, over 14 pages of 4096, which leaves room for
    // tests that damage a page beyond the first.
    for (int i = 0; i < 300; ++i) {
      store.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
      store.SetInt("int" + std::to_string(i), i);
    }
    store.Flush();
  }
  // The inner scope has destroyed the store by now, so these are the bytes of a closed database.
  return ReadBytes(folder.Path() / "store.db");
}

// A database with the store's table, holding rows given as SQL literals.
void WriteTableWithRows(const std::filesystem::path& path, const std::string& values) {
  SqliteProbe probe(path);
  // An ANY column in a STRICT table keeps the storage class of each literal: 5 stays an integer
  // and 'x' stays text. That is how a row can disagree with its own type number.
  probe.Execute(
      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) "
      "STRICT, WITHOUT ROWID");
  probe.Execute("INSERT INTO kv VALUES " + values);
}

// Counts lines of level Error only, so warnings and information logged while opening do not affect
// the checks.
std::size_t ErrorCount(const LogCapture& capture) {
  std::size_t count = 0;
  for (const LogLine& line : capture.Lines())
    count += line.level == LogLevel::Error;
  return count;
}

// Both paths must stand in the same line, each in single quotes. The closing quote matters:
// without it, a search for store.db would also be satisfied by store.db.bad-1.
bool SomeErrorMentions(const LogCapture& capture, const std::string& a, const std::string& b) {
  for (const LogLine& line : capture.Lines()) {
    if (line.level == LogLevel::Error && line.text.find("'" + a + "'") != std::string::npos &&
        line.text.find("'" + b + "'") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// After a bad file was replaced: the new store works and reopens cleanly.
void ExpectFreshStoreWorks(PersistentStore& store, const std::filesystem::path& folder) {
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.Keys().empty());
  store.SetString("after", "ok");
  EXPECT_TRUE(store.Flush());
  // Created after the first store has logged its replacement, so only errors from reopening count.
  LogCapture capture;
  PersistentStore reopened(folder);
  EXPECT_EQ(ErrorCount(capture), 0u);
  EXPECT_EQ(reopened.GetString("after"), "ok");
}

TEST(StoreBadFile, IsMovedAsideAndReplacedByAnEmptyStore) {
  const Bytes good = GoodStoreBytes();
  // The damage below reaches up to byte 8192, so the good file must be well beyond that for the
  // cases to mean what they say.
  ASSERT_GT(good.size(), 8u * 4096);
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(1234);
  Bytes badPage = good;
  const Bytes noise = RandomBytes(rng, 4096);
  // Bytes 4096 to 8191 become noise while the database header at the start stays intact, so the
  // damage cannot be seen from the header alone.
  badPage.replace(4096, 4096, noise);

  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& db)> make;
    bool withLog;  // also leave a -wal file next to it
  };
  // In the row cases type 1 goes with an int, 2 with a float and 3 with a string, and each case
  // breaks one such pairing or a range. 5000000000 is above 2147483647, 1e300 is above the float
  // maximum of about 3.4e38, and SQLite reads 9e999 as infinity. In "unknown type" the first row
  // is good, so one bad row must condemn the file.
  const Case cases[] = {
      {"garbage bytes", [&](const auto& db) { WriteBytes(db, noise); }, false},
      {"short text", [](const auto& db) { WriteBytes(db, "not a database\n"); }, false},
      {"garbage with a log", [&](const auto& db) { WriteBytes(db, noise); }, true},
      {"truncated", [&](const auto& db) { WriteBytes(db, good.substr(0, 4096 + 2048)); }, false},
      {"a page of noise", [&](const auto& db) { WriteBytes(db, badPage); }, false},
      {"wrong columns",
       [](const auto& db) {
         // The temporary probe closes at the end of the statement, so no second connection is open
         // when the store meets the file.
         SqliteProbe(db).Execute("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)");
       },
       false},
      {"not strict",
       [](const auto& db) {
         SqliteProbe(db).Execute(
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) "
             "WITHOUT ROWID");
       },
       false},
      {"unknown type", [](const auto& db) { WriteTableWithRows(db, "('a', 1, 5), ('b', 7, 1)"); },
       false},
      {"text where an int belongs", [](const auto& db) { WriteTableWithRows(db, "('a', 1, 'x')"); },
       false},
      {"int beyond 32 bits", [](const auto& db) { WriteTableWithRows(db, "('a', 1, 5000000000)"); },
       false},
      {"int where a float belongs", [](const auto& db) { WriteTableWithRows(db, "('a', 2, 3)"); },
       false},
      {"float beyond float range",
       [](const auto& db) { WriteTableWithRows(db, "('a', 2, 1e300)"); }, false},
      {"infinite float", [](const auto& db) { WriteTableWithRows(db, "('a', 2, 9e999)"); }, false},
      {"blob for a string", [](const auto& db) { WriteTableWithRows(db, "('a', 3, x'00ff')"); },
       false},
      {"null value", [](const auto& db) { WriteTableWithRows(db, "('a', 3, NULL)"); }, false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto db = folder.Path() / "store.db";
    const auto movedTo = folder.Path() / "store.db.bad-1";
    c.make(db);
    // Taken before the store opens, because afterwards store.db is the replacement.
    const Bytes before = ReadBytes(db);
    const Bytes log = RandomBytes(rng, 5000);
    if (c.withLog) WriteBytes(folder.Path() / "store.db-wal", log);

    LogCapture capture;
    PersistentStore store(folder.Path());
    EXPECT_EQ(ErrorCount(capture), 1u);
    EXPECT_TRUE(SomeErrorMentions(capture, db.string(), movedTo.string()))
        << (capture.Lines().empty() ? "" : capture.Lines().front().text);
    // Comparing inside EXPECT_TRUE keeps gtest from printing kilobytes of binary data on a
    // mismatch, as EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(movedTo) == before) << "the moved file differs from the bad one";
    if (c.withLog) {
      EXPECT_TRUE(ReadBytes(folder.Path() / "store.db.bad-1-wal") == log)
          << "the log was not moved along unchanged";
    }
    ExpectFreshStoreWorks(store, folder.Path());
  }
}

TEST(StoreBadFile, AnEarlierBadFileIsNeverOverwritten) {
  TempFolder folder;
  WriteBytes(folder.Path() / "store.db", "first bad file");
  { PersistentStore store(folder.Path()); }
  // Overwrites the working replacement left by the first opening. The name store.db.bad-1 is taken
  // by now, so this file has to go to bad-2.
  WriteBytes(folder.Path() / "store.db", "second bad file");
  PersistentStore store(folder.Path());
  EXPECT_EQ(ReadBytes(folder.Path() / "store.db.bad-1"), "first bad file");
  EXPECT_EQ(ReadBytes(folder.Path() / "store.db.bad-2"), "second bad file");
}

TEST(StoreBadFile, AnEmptyFileIsANewStore) {
  TempFolder folder;
  // SQLite treats a file of zero bytes as a new, empty database, so there is nothing to move aside
  // or log.
  WriteBytes(folder.Path() / "store.db", "");
  LogCapture capture;
  PersistentStore store(folder.Path());
  EXPECT_EQ(ErrorCount(capture), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "store.db.bad-1"));
  ExpectFreshStoreWorks(store, folder.Path());
}

// Whatever the file held, opening it leaves a store that works and a file that reopens cleanly.
void ExpectOpensToAWorkingStore(const std::filesystem::path& folder, int probeValue) {
  {
    PersistentStore store(folder);
    // A fatal assertion returns from this helper only, so the calling loop still goes on to its
    // next file.
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("probe", probeValue);
    // The JSON dump that follows replaces invalid UTF-8 instead of throwing, since a damaged file
    // may hand back text that is not UTF-8.
    ASSERT_TRUE(store.Flush());
    (void)store.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  LogCapture capture;
  PersistentStore reopened(folder);
  EXPECT_EQ(ErrorCount(capture), 0u);
  EXPECT_EQ(reopened.GetInt("probe"), probeValue);
}

TEST(StoreBadFile, RandomAndDamagedFilesNeverCrash) {
  const Bytes good = GoodStoreBytes();
  // The explicit length keeps the final zero byte, which belongs to the 16 bytes SQLite looks for
  // at the start of a database.
  const Bytes header("SQLite format 3\0", 16);
  std::mt19937 rng(99);
  for (int i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    TempFolder folder;
    Bytes bytes;
    // 150 rounds give 50 of each kind: pure noise, noise behind a genuine first 16 bytes, and a
    // real store with small damage. The noise is 0 to 11999 bytes long, so an empty file is
    // possible too.
    switch (i % 3) {
      case 0:
        bytes = RandomBytes(rng, rng() % 12000);
        break;
      case 1:
        bytes = header + RandomBytes(rng, rng() % 12000);
        break;
      default:
        // A real store with a few bytes changed anywhere, header included.
        bytes = good;
        // Makes 1 to 8 changes. A change may hit the same place twice or write the value already
        // there, so the file can even come out undamaged.
        for (int flips = 1 + rng() % 8; flips > 0; --flips) {
          bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
    }
    WriteBytes(folder.Path() / "store.db", bytes);
    ExpectOpensToAWorkingStore(folder.Path(), i);
  }
}

TEST(StoreBadFile, RandomRowsLoadExactlyOrTheFileIsMovedAside) {
  // Types and values, good and bad, drawn at random into tables of a few rows.
  const char* types[] = {"-1", "0", "1", "2", "3", "4", "99"};
  // The integers sit on both sides of the int limits: -2147483648 still fits, 2147483648 is one
  // too many.
  const char* values[] = {"7",     "-2147483648", "2147483648", "1.5",   "-0.0",
                          "1e300", "'text'",      "''",         "x'00'", "NULL"};
  std::mt19937 rng(7);
  for (int i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    TempFolder folder;
    std::string rows;
    const int rowCount = 1 + rng() % 4;
    for (int r = 0; r < rowCount; ++r) {
      // Builds text such as ('k0', 1, 7), ('k1', 3, 'text'). Keys are numbered by row, so the
      // primary key never rejects the insert.
      rows += (r > 0 ? ", ('k" : "('k") + std::to_string(r) + "', " + types[rng() % 7] + ", " +
              values[rng() % 10] + ")";
    }
    WriteTableWithRows(folder.Path() / "store.db", rows);
    // Read before the store opens, since opening may move the file. The temporary probe is closed
    // again by the end of this line.
    const auto expected = SqliteProbe(folder.Path() / "store.db").Rows();

    {
      PersistentStore store(folder.Path());
      if (std::filesystem::exists(folder.Path() / "store.db.bad-1")) {
        // One bad row rejects the whole file: good rows beside it are not carried over.
        EXPECT_TRUE(store.Keys().empty()) << rows;
      } else {
        // Kept: then every row came through with its own type and value.
        ASSERT_EQ(store.Keys().size(), expected.size()) << rows;
        for (const auto& [key, row] : expected) {
          const StoreValue& value = store.Values().at(key);
          if (const int* n = std::get_if<int>(&value)) {
            // Rebuilds the probe's text from the loaded value, so for 7 the row must read
            // 1|integer|7. A wrong type number, storage class or value each breaks the match.
            EXPECT_EQ(row, "1|integer|" + std::to_string(*n)) << key;
          } else if (const std::string* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(row, "3|text|" + *text) << key;
          } else {
            // Floats are matched by type and storage class, because SQLite's text for a real and
            // C++ text for the same number can differ in their digits.
            EXPECT_TRUE(row.starts_with("2|real|")) << key << ": " << row;
          }
        }
      }
    }
    ExpectOpensToAWorkingStore(folder.Path(), i);
  }
}

}  // namespace
}  // namespace engine
