// A prepared SQLite statement that finalizes itself. Values go in through Bind only: nothing the
// game stores is ever written into SQL text.
#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  // Takes ownership of a statement from sqlite3_prepare_v2 (may be null).
  explicit SqliteStatement(sqlite3_stmt* statement) : m_Statement(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsValid() const { return m_Statement != nullptr; }

  // Parameters count from 1. Text is copied by SQLite, so the view may die after the call.
  // Each returns the SQLite result code.
  int BindInt64(int index, std::int64_t value);
  int BindDouble(int index, double value);
  int BindText(int index, std::string_view value);
  // Not copied: the text must outlive the next Step and Reset (which drops it). For hot paths
  // that bind, step and reset at once.
  int BindTextUntilReset(int index, std::string_view value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Makes the statement ready to run again and drops the bound values.
  void Reset();

  int ColumnCount() const;
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL of the current row.
  int ColumnType(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  // Valid until the next Step or Reset. May hold NUL bytes; empty for NULL.
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* m_Statement = nullptr;
};

}  // namespace engine
