// An open SQLite connection that closes itself. Statements made from it may outlive it: the
// connection is then closed once the last of them is finalized.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace engine {

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase() { Close(); }
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  SqliteDatabase(SqliteDatabase&&) = delete;
  SqliteDatabase& operator=(SqliteDatabase&&) = delete;

  // Opens (creating it if missing) the file for reading and writing; returns the SQLite result
  // code. SQLite opens lazily, so a garbage file still gives SQLITE_OK here.
  int Open(const std::filesystem::path& path);
  // Opens an SQLite URI ("file:...?immutable=1") for reading only; never creates anything.
  int OpenReadOnly(const std::string& uri);
  void Close();
  bool IsOpen() const { return m_Db != nullptr; }

  // Whether closing the last connection folds the write-ahead log into the file and deletes it
  // (the default). Off while a file is only being checked, so a refused one is left as found.
  void SetCheckpointOnClose(bool checkpoint);

  // Runs SQL text with no parameters (pragmas, BEGIN, schema). Returns the SQLite result code.
  int Execute(const char* sql);
  // An invalid statement on failure; ErrorMessage() says why.
  SqliteStatement Prepare(std::string_view sql);
  // The last error on this connection (SQLITE_MISUSE when closed), and its text or the reason
  // Open failed.
  int ErrorCode() const;
  std::string ErrorMessage() const;

 private:
  int OpenWith(const char* name, int flags);

  sqlite3* m_Db = nullptr;
  std::string m_OpenError;
};

}  // namespace engine
