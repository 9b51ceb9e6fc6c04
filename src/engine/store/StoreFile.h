// The store's file on disk: one SQLite database, opened and checked at start-up, written one
// transaction per flush. A file that cannot be read as a store is moved aside, never deleted.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreValue.h"

namespace engine {

class StoreFile {
 public:
  static constexpr std::string_view kFileName = "store.db";

  // The numbers in the file's `type` column. Saved games depend on them: never renumber.
  static constexpr int kTypeInt = 1;
  static constexpr int kTypeFloat = 2;
  static constexpr int kTypeString = 3;

  // One key to write: its new value, or null to delete it.
  struct Change {
    std::string_view key;
    const StoreValue* value;
  };

  // Opens `<dataFolder>/store.db`, creating the folder (with its parents) and the file when
  // missing, and fills `values` with what it holds. A file that is not a store (bad header or
  // page, wrong table, a row of an unknown type or the wrong kind of value) is moved to
  // `store.db.bad-<n>` with its -wal and -shm, logged as an error, and replaced by an empty
  // store. A file whose rows all read but which is damaged otherwise (keys out of order, a header
  // that allows reading only) is moved aside the same way and its rows written to the fresh
  // store. A dangling store.db link is moved aside, never followed. Null, logged, when no file
  // can be written at all; `values` then holds what could still be read (with `readOnly` set),
  // or nothing.
  static std::unique_ptr<StoreFile> Open(const std::filesystem::path& dataFolder, StoreMap& values,
                                         bool& readOnly);

  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Applies a delete-all (first, when asked) and the changes as one transaction: a kill at any
  // moment leaves the file as it was before or as it is after. False, with LastError() set and
  // the file unchanged, on failure.
  bool Write(bool deleteAll, std::span<const Change> changes);

  const std::filesystem::path& Path() const { return m_Path; }
  const std::string& LastError() const { return m_LastError; }

 private:
  enum class OpenResult { Ok, NotAStore, Unusable };

  explicit StoreFile(std::filesystem::path path) : m_Path(std::move(path)) {}

  OpenResult TryOpen(StoreMap& values);
  // Sorts a failed SQLite call: a bad header or page means the file is not a store; anything
  // else (permissions, disk, locks) leaves the file alone.
  OpenResult Failed(std::string_view what);
  OpenResult NotAStore(std::string reason);
  // Ok with `hasTable` false when there is no kv table yet.
  OpenResult CheckSchema(bool& hasTable);
  OpenResult LoadRows(StoreMap& values);
  // Reads the rows without writing anything, not even a -shm. False when they cannot be read.
  bool ReadOnly(StoreMap& values);
  void CloseDatabase();

  std::filesystem::path m_Path;
  // Declared before the statements, so it is destroyed after them.
  SqliteDatabase m_Db;
  SqliteStatement m_Upsert;
  SqliteStatement m_Delete;
  SqliteStatement m_DeleteAll;
  SqliteStatement m_Begin;
  SqliteStatement m_Commit;
  std::string m_LastError;
  // Set by TryOpen when it refused a file whose rows were all read into `values`.
  bool m_RowsReadable = false;
};

}  // namespace engine
