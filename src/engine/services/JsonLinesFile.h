// An append-only file of JSON lines with a size bound, for the services' stand-ins: a line that
// would take the file past the bound first moves it to `<name>.1` (replacing the older one) and
// starts a new file, so at most about twice the bound is ever kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Appends `text` as a JSON string when it needs no escaping (printable ASCII without quotes or
// backslashes: the JSON library would write it the same); false, with `out` unspecified, when it
// would.
bool AppendPlainJsonString(std::string& out, std::string_view text);

class JsonLinesFile {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

  // Nothing is written when `path` is empty. The file is opened, and made, at the first line.
  explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);

  // Writes one line and flushes it. False when it could not be written; the first failure of a
  // run of failures is logged as a warning.
  bool Append(const nlohmann::json& line);
  // The same for a line already written as JSON text (without its line end).
  bool AppendText(std::string_view line);

  const std::filesystem::path& Path() const { return m_Path; }
  // Where a full file is moved: the path with ".1" added.
  std::filesystem::path OldPath() const;

 private:
  bool Open();
  bool Rotate();
  void Fail(const std::string& problem);

  std::filesystem::path m_Path;
  std::uintmax_t m_MaxBytes;
  std::ofstream m_File;
  std::uintmax_t m_Size = 0;  // bytes in the file, counted since it was opened
  bool m_Failing = false;     // the last write failed and was logged
};

}  // namespace engine
