// A second, independent SQLite connection to a store file: shows what really is on disk, and
// makes the odd files the store must cope with. Failures are reported as gtest failures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct sqlite3;

namespace engine {

class SqliteProbe {
 public:
  explicit SqliteProbe(const std::filesystem::path& path);
  ~SqliteProbe();
  SqliteProbe(const SqliteProbe&) = delete;
  SqliteProbe& operator=(const SqliteProbe&) = delete;

  // Fixture SQL only: literal text is fine here, the store itself never does this.
  void Execute(const std::string& sql);
  // The first column of the first row as an integer (-1 on failure).
  std::int64_t QueryInt(const std::string& sql);
  // Every row of kv as key -> "<type>|<storage class>|<value as text>", e.g. "1|integer|5".
  std::map<std::string, std::string> Rows();

 private:
  sqlite3* m_Db = nullptr;
};

}  // namespace engine
