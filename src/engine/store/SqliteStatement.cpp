/*
 * Owns one prepared statement and passes each call on to SQLite. Callers bind values, Step, read
 * columns while Step gives SQLITE_ROW, and Reset before binding again. A moved-from object holds
 * null, which finalizing accepts.
 */
#include "engine/store/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace engine {

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(m_Statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_Statement(std::exchange(other.m_Statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // Releases the statement held so far, which would otherwise leak; the check above keeps a
    // self-move from destroying it.
    sqlite3_finalize(m_Statement);
    m_Statement = std::exchange(other.m_Statement, nullptr);
  }
  return *this;
}

int SqliteStatement::BindInt64(int index, std::int64_t value) {
  return sqlite3_bind_int64(m_Statement, index, value);
}

int SqliteStatement::BindDouble(int index, double value) {
  return sqlite3_bind_double(m_Statement, index, value);
}

int SqliteStatement::BindText(int index, std::string_view value) {
  // A null pointer would bind SQL NULL, so an empty view needs a real (empty) string.
  const char* data = value.empty() ? "" : value.data();
  return sqlite3_bind_text64(m_Statement, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::BindTextUntilReset(int index, std::string_view value) {
  // The empty literal lives as long as the program, so it meets the lifetime rule too.
  const char* data = value.empty() ? "" : value.data();
  return sqlite3_bind_text64(m_Statement, index, data, value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::Step() {
  return sqlite3_step(m_Statement);
}

void SqliteStatement::Reset() {
  sqlite3_reset(m_Statement);
  // Resetting alone keeps the bindings, which could leave a pointer from BindTextUntilReset to
  // text that has gone.
  sqlite3_clear_bindings(m_Statement);
}

int SqliteStatement::ColumnCount() const {
  return sqlite3_column_count(m_Statement);
}

int SqliteStatement::ColumnType(int column) const {
  return sqlite3_column_type(m_Statement, column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
  // SQLite converts other storage types without an error, and NULL reads as 0, so ask ColumnType
  // first where that matters.
  return sqlite3_column_int64(m_Statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(m_Statement, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
  // Text first, then its length: the documented order that keeps the pointer valid.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column))};
}

}  // namespace engine
