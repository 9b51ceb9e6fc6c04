#include "engine/store/StoreFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID";
constexpr std::string_view kUpsert =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM kv";

// SQLite keeps a database's write-ahead log and shared-memory index next to it under these names.
const char* const kCompanionSuffixes[] = {"-wal", "-shm"};

std::string Quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

std::string_view StorageName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real";
    case SQLITE_TEXT:
      return "a text";
    case SQLITE_BLOB:
      return "a blob";
    default:
      return "a null";
  }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Renames `path` and its companions to the first free `<path>.bad-<n>`. Returns the new name of
// the database, or empty (with `error` set) when it could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  std::filesystem::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(path, ".bad-" + std::to_string(n));
    std::error_code ec;
    bool taken = std::filesystem::exists(std::filesystem::symlink_status(target, ec));
    for (const char* suffix : kCompanionSuffixes) {
      taken = taken || std::filesystem::exists(
                           std::filesystem::symlink_status(WithSuffix(target, suffix), ec));
    }
    if (!taken) break;
  }
  std::error_code ec;
  std::filesystem::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(path, suffix);
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
    std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
    if (!ec) continue;
    // Hazard: a log left behind would be replayed into the fresh database if its frames look
    // valid, so one that cannot be moved must at least be removed.
    std::filesystem::remove(companion, ec);
    if (ec) {
      error = "cannot move or remove " + Quoted(companion) + ": " + ec.message();
      return {};
    }
  }
  return target;
}

// Bytes 18 and 19 of the header are the file format's write and read versions. Above 2, SQLite
// reads the file but refuses every write (18) or refuses the file (19).
bool HasUnwritableHeader(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  return static_cast<unsigned char>(header[18]) > 2 || static_cast<unsigned char>(header[19]) > 2;
}

// A read-only, immutable URI for the file: reads it where no -shm can be made (a read-only
// folder). Characters that mean something in a URI are escaped.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '?' || c == '#' || c == '%') {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::Open(const std::filesystem::path& dataFolder,
                                           StoreMap& values, bool& readOnly) {
  values.clear();
  readOnly = false;
  if (dataFolder.empty()) {
    Log::Error("store: no data folder; keeping the store in memory only");
    return nullptr;
  }
  std::error_code ec;
  // Absolute, so that a relative folder named like "file:..." is never read as an SQLite URI.
  const std::filesystem::path folder = std::filesystem::absolute(dataFolder, ec);
  if (!ec) std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("store: cannot create the data folder " + Quoted(dataFolder) + " (" + ec.message() +
               "); keeping the store in memory only");
    return nullptr;
  }

  std::unique_ptr<StoreFile> file(new StoreFile(folder / kFileName));
  // A dangling link would make SQLite create its target, wherever it points.
  const std::filesystem::file_status link = std::filesystem::symlink_status(file->m_Path, ec);
  if (!ec && std::filesystem::is_symlink(link) && !std::filesystem::exists(file->m_Path, ec)) {
    std::string moveError;
    const std::filesystem::path movedTo = MoveAside(file->m_Path, moveError);
    if (movedTo.empty()) {
      Log::Error("store: " + Quoted(file->m_Path) + " is a link to a missing file and could not " +
                 "be moved aside (" + moveError + "); keeping the store in memory only");
      return nullptr;
    }
    Log::Error("store: " + Quoted(file->m_Path) + " is a link to a missing file; moved it to " +
               Quoted(movedTo) + " and started with an empty store");
  }

  OpenResult result = file->TryOpen(values);
  if (result == OpenResult::NotAStore) {
    const std::string reason = file->m_LastError;
    // Every row could be read: the damage is elsewhere, so the rows go into a fresh file.
    StoreMap kept;
    if (file->m_RowsReadable) kept = std::move(values);
    file->CloseDatabase();
    values.clear();
    std::string moveError;
    const std::filesystem::path movedTo = MoveAside(file->m_Path, moveError);
    if (movedTo.empty()) {
      Log::Error("store: " + Quoted(file->m_Path) + " is not a usable store (" + reason +
                 ") and could not be moved aside (" + moveError +
                 "); keeping what it held in memory only");
      values = std::move(kept);
      readOnly = !values.empty();
      return nullptr;
    }
    result = file->TryOpen(values);
    if (result == OpenResult::Ok && !kept.empty()) {
      std::vector<Change> changes;
      changes.reserve(kept.size());
      for (const auto& [key, value] : kept)
        changes.push_back({key, &value});
      if (file->Write(false, changes)) {
        values = std::move(kept);
        Log::Error("store: " + Quoted(file->m_Path) + " was damaged (" + reason +
                   "); moved it to " + Quoted(movedTo) + " and kept its " +
                   std::to_string(values.size()) + " key(s) in a fresh store");
        return file;
      }
      result = OpenResult::Unusable;
    } else {
      Log::Error("store: " + Quoted(file->m_Path) + " is not a usable store (" + reason +
                 "); moved it to " + Quoted(movedTo) + " and started with an empty store");
    }
  }
  if (result != OpenResult::Ok) {
    const std::string reason = file->m_LastError;
    file->CloseDatabase();
    values.clear();
    // The progress is still worth showing and playing from, even if nothing can be saved.
    if (file->ReadOnly(values)) {
      Log::Error("store: cannot write " + Quoted(file->m_Path) + " (" + reason + "); read its " +
                 std::to_string(values.size()) + " key(s), but progress made now cannot be saved");
      readOnly = true;
    } else {
      values.clear();
      Log::Error("store: cannot use " + Quoted(file->m_Path) + " (" + reason +
                 "); keeping the store in memory only");
    }
    return nullptr;
  }
  return file;
}

bool StoreFile::ReadOnly(StoreMap& values) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(m_Path, ec)) return false;
  if (m_Db.OpenReadOnly(ImmutableUri(m_Path)) != SQLITE_OK) return false;
  bool hasTable = false;
  const bool ok =
      CheckSchema(hasTable) == OpenResult::Ok && hasTable && LoadRows(values) == OpenResult::Ok;
  CloseDatabase();
  return ok;
}

StoreFile::OpenResult StoreFile::TryOpen(StoreMap& values) {
  m_RowsReadable = false;
  if (m_Db.Open(m_Path) != SQLITE_OK) return Failed("open");
  m_Db.SetCheckpointOnClose(false);

  // The first read of the file: a bad header fails here with SQLITE_NOTADB, a bad page with
  // SQLITE_CORRUPT or as a problem row. The full check, not the quick one: keys out of order
  // pass the quick check, and every later upsert would then miss its row and add a second one.
  std::string damage;
  {
    SqliteStatement check = m_Db.Prepare("PRAGMA integrity_check(1)");
    if (!check.IsValid()) return Failed("integrity check");
    const int rc = check.Step();
    if (rc != SQLITE_ROW) return Failed("integrity check");
    if (check.ColumnText(0) != "ok")
      damage = "integrity check: " + std::string(check.ColumnText(0));
  }
  // Everything is checked before anything is written, so a refused file is moved aside exactly
  // as it was found.
  bool hasTable = false;
  if (const OpenResult schema = CheckSchema(hasTable); schema != OpenResult::Ok) return schema;
  if (hasTable) {
    if (const OpenResult loaded = LoadRows(values); loaded != OpenResult::Ok) return loaded;
  }
  if (!damage.empty()) {
    m_RowsReadable = true;
    return NotAStore(std::move(damage));
  }
  // A file SQLite will only read (a damaged header's write version) would fail every flush.
  // SQLite does not always say so when a write transaction begins after a read, so the header
  // is looked at itself.
  if (HasUnwritableHeader(m_Path)) {
    m_RowsReadable = true;
    return NotAStore("its header allows reading only");
  }
  // Anything else that refuses writes (a read-only folder or disk) shows before anything is
  // played: a write transaction taken and given back.
  if (m_Db.Execute("BEGIN IMMEDIATE") != SQLITE_OK) return Failed("write check");
  m_Db.Execute("ROLLBACK");

  m_Db.SetCheckpointOnClose(true);
  {
    SqliteStatement journal = m_Db.Prepare("PRAGMA journal_mode=WAL");
    if (!journal.IsValid() || journal.Step() != SQLITE_ROW) return Failed("journal mode");
    if (!EqualsIgnoringCase(journal.ColumnText(0), "wal")) {
      // Still one transaction per flush, only slower; not worth refusing the file for.
      Log::Warning("store: " + Quoted(m_Path) + " uses journal mode '" +
                   std::string(journal.ColumnText(0)) + "', not 'wal'");
    }
  }
  // FULL: each commit reaches the disk before Flush returns, so power loss keeps it too.
  if (m_Db.Execute("PRAGMA synchronous=FULL") != SQLITE_OK) return Failed("synchronous");
  if (m_Db.Execute(kCreateTable) != SQLITE_OK) return Failed("create table");

  m_Upsert = m_Db.Prepare(kUpsert);
  m_Delete = m_Db.Prepare(kDelete);
  m_DeleteAll = m_Db.Prepare(kDeleteAll);
  // Kept, as the others are: a flush then parses no SQL and allocates nothing of its own.
  // IMMEDIATE takes the write lock at once, so a busy file fails there, not halfway through.
  m_Begin = m_Db.Prepare("BEGIN IMMEDIATE");
  m_Commit = m_Db.Prepare("COMMIT");
  if (!m_Upsert.IsValid() || !m_Delete.IsValid() || !m_DeleteAll.IsValid() ||
      !m_Begin.IsValid() || !m_Commit.IsValid()) {
    return Failed("prepare");
  }
  m_LastError.clear();
  return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::Failed(std::string_view what) {
  const int code = m_Db.ErrorCode() & 0xff;
  m_LastError = std::string(what) + ": " + m_Db.ErrorMessage();
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::NotAStore
                                                         : OpenResult::Unusable;
}

StoreFile::OpenResult StoreFile::NotAStore(std::string reason) {
  m_LastError = std::move(reason);
  return OpenResult::NotAStore;
}

StoreFile::OpenResult StoreFile::CheckSchema(bool& hasTable) {
  hasTable = false;
  struct Column {
    std::string_view name;
    std::string_view type;
    std::int64_t notNull;
    std::int64_t primaryKey;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "ANY", 0, 0}};
  const auto wrongTable = [this] {
    return NotAStore("table kv does not have the store's columns");
  };

  SqliteStatement columns =
      m_Db.Prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid");
  if (!columns.IsValid()) return Failed("schema");
  std::size_t count = 0;
  int rc;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    if (count == std::size(kColumns)) return wrongTable();
    const Column& want = kColumns[count++];
    if (columns.ColumnText(0) != want.name ||
        !EqualsIgnoringCase(columns.ColumnText(1), want.type) ||
        columns.ColumnInt64(2) != want.notNull || columns.ColumnInt64(3) != want.primaryKey) {
      return wrongTable();
    }
  }
  if (rc != SQLITE_DONE) return Failed("schema");
  if (count == 0) return OpenResult::Ok;  // a new file: the table is made after the checks
  if (count != std::size(kColumns)) return wrongTable();

  // Strict, so a value never changes type on the way in; without rowid, so the key is the table.
  SqliteStatement table = m_Db.Prepare(
      "SELECT strict, wr FROM pragma_table_list WHERE schema = 'main' AND name = 'kv'");
  if (!table.IsValid() || table.Step() != SQLITE_ROW) return Failed("schema");
  if (table.ColumnInt64(0) != 1 || table.ColumnInt64(1) != 1) return wrongTable();
  hasTable = true;
  return OpenResult::Ok;
}

StoreFile::OpenResult StoreFile::LoadRows(StoreMap& values) {
  SqliteStatement rows = m_Db.Prepare("SELECT key, type, value FROM kv");
  if (!rows.IsValid()) return Failed("read");
  int rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    const std::string key(rows.ColumnText(0));
    const std::int64_t type = rows.ColumnInt64(1);
    const int storage = rows.ColumnType(2);
    const auto wrongValue = [&](std::string_view expected) {
      return NotAStore("row '" + key + "' of type " + std::to_string(type) + " holds " +
                       std::string(StorageName(storage)) + ", not " + std::string(expected));
    };
    if (type == kTypeInt) {
      if (storage != SQLITE_INTEGER) return wrongValue("an integer");
      const std::int64_t value = rows.ColumnInt64(2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return wrongValue("a 32-bit integer");
      }
      values.insert_or_assign(key, static_cast<int>(value));
    } else if (type == kTypeFloat) {
      if (storage != SQLITE_FLOAT) return wrongValue("a real");
      const double value = rows.ColumnDouble(2);
      // Converting a double beyond the float range is undefined behaviour, not infinity.
      if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return wrongValue("a finite float");
      }
      values.insert_or_assign(key, static_cast<float>(value));
    } else if (type == kTypeString) {
      if (storage != SQLITE_TEXT) return wrongValue("a text");
      values.insert_or_assign(key, std::string(rows.ColumnText(2)));
    } else {
      return NotAStore("row '" + key + "' has unknown type " + std::to_string(type));
    }
  }
  if (rc != SQLITE_DONE) return Failed("read");
  return OpenResult::Ok;
}

void StoreFile::CloseDatabase() {
  m_Upsert = SqliteStatement();
  m_Delete = SqliteStatement();
  m_DeleteAll = SqliteStatement();
  m_Begin = SqliteStatement();
  m_Commit = SqliteStatement();
  m_Db.Close();
}

bool StoreFile::Write(bool deleteAll, std::span<const Change> changes) {
  const auto fail = [&](std::string_view what) {
    m_LastError = std::string(what) + ": " + m_Db.ErrorMessage();
    // Fails harmlessly when SQLite has already rolled back by itself (disk full, I/O error).
    m_Db.Execute("ROLLBACK");
    return false;
  };
  const int begun = m_Begin.Step();
  m_Begin.Reset();
  if (begun != SQLITE_DONE) {
    m_LastError = "begin: " + m_Db.ErrorMessage();
    return false;
  }
  if (deleteAll) {
    const int rc = m_DeleteAll.Step();
    m_DeleteAll.Reset();
    if (rc != SQLITE_DONE) return fail("delete all");
  }
  for (const Change& change : changes) {
    int rc;
    if (change.value == nullptr) {
      m_Delete.BindTextUntilReset(1, change.key);
      rc = m_Delete.Step();
      m_Delete.Reset();
    } else {
      m_Upsert.BindTextUntilReset(1, change.key);
      if (const int* i = std::get_if<int>(change.value)) {
        m_Upsert.BindInt64(2, kTypeInt);
        m_Upsert.BindInt64(3, *i);
      } else if (const float* f = std::get_if<float>(change.value)) {
        m_Upsert.BindInt64(2, kTypeFloat);
        m_Upsert.BindDouble(3, *f);
      } else {
        m_Upsert.BindInt64(2, kTypeString);
        m_Upsert.BindTextUntilReset(3, std::get<std::string>(*change.value));
      }
      rc = m_Upsert.Step();
      m_Upsert.Reset();
    }
    if (rc != SQLITE_DONE) return fail("write '" + std::string(change.key) + "'");
  }
  const int committed = m_Commit.Step();
  m_Commit.Reset();
  if (committed != SQLITE_DONE) return fail("commit");
  m_LastError.clear();
  return true;
}

}  // namespace engine
