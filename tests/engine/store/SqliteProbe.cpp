/*
 * Runs raw SQL on a store file through its own connection, opened in the constructor and held
 * until destruction. Queries go straight to the database and nothing is cached, so a test sees
 * what other connections have committed by then. A failed open or statement adds a non-fatal gtest
 * failure and the method still returns, so the test runs on.
 */
#include "SqliteProbe.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace engine {

SqliteProbe::SqliteProbe(const std::filesystem::path& path) {
  const int rc =
      sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) ADD_FAILURE() << "probe cannot open " << path << ": " << sqlite3_errstr(rc);
}

SqliteProbe::~SqliteProbe() {
  sqlite3_close_v2(m_Db);
}

void SqliteProbe::Execute(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << "probe: " << sql << ": " << (error != nullptr ? error : "?");
  }
  sqlite3_free(error);
}

std::int64_t SqliteProbe::QueryInt(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // Stays -1 both when the SQL does not prepare and when it yields no row.
  std::int64_t result = -1;
  if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = sqlite3_column_int64(statement, 0);
  } else {
    ADD_FAILURE() << "probe: " << sql << ": " << sqlite3_errmsg(m_Db);
  }
  sqlite3_finalize(statement);
  return result;
}

std::map<std::string, std::string> SqliteProbe::Rows() {
  std::map<std::string, std::string> rows;
  sqlite3_stmt* statement = nullptr;
  const char* sql = "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM kv";
  if (sqlite3_prepare_v2(m_Db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "probe: " << sqlite3_errmsg(m_Db);
    return rows;
  }
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const auto text = [&](int column) {
      const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // The byte count keeps embedded zero bytes, which a plain C string would cut off. It is
      // asked for after the text conversion, so it counts the converted text.
      return bytes != nullptr ? std::string(bytes, sqlite3_column_bytes(statement, column))
                              : std::string("NULL");
    };
    rows[text(0)] = text(1) + "|" + text(2) + "|" + text(3);
  }
  sqlite3_finalize(statement);
  return rows;
}

}  // namespace engine
