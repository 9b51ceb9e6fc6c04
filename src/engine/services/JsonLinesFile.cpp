/*
 * Appends lines to a file that is opened at the first write and then kept open. Both ways of
 * appending end in AppendText, which opens or rotates the file when needed, writes and flushes,
 * and only then counts the bytes.
 */
#include "engine/services/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

namespace engine {

bool AppendPlainJsonString(std::string& out, std::string_view text) {
  // Bytes above 0x7f are refused whether char is signed (they are negative, so below 0x20) or
  // unsigned (above 0x7e).
  for (const char c : text)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  out += '"';
  out += text;
  out += '"';
  return true;
}

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : m_Path(std::move(path)), m_MaxBytes(maxBytes) {}

std::filesystem::path JsonLinesFile::OldPath() const {
  std::filesystem::path old = m_Path;
  old += ".1";
  return old;
}

void JsonLinesFile::Fail(const std::string& problem) {
  if (!m_Failing) Log::Warning("cannot write " + m_Path.string() + ": " + problem);
  m_Failing = true;
}

bool JsonLinesFile::Open() {
  std::error_code ec;
  if (m_Path.has_parent_path()) std::filesystem::create_directories(m_Path.parent_path(), ec);
  // Cleared so that an error left by an earlier call is not reported as the reason for this one.
  errno = 0;
  m_File.open(m_Path, std::ios::out | std::ios::app | std::ios::binary);
  if (!m_File.is_open()) {
    Fail(errno ? std::strerror(errno) : "it cannot be opened");
    return false;
  }
  // The file is opened for appending, so what an earlier run left in it counts towards the bound.
  const std::uintmax_t size = std::filesystem::file_size(m_Path, ec);
  m_Size = ec ? 0 : size;
  return true;
}

bool JsonLinesFile::Rotate() {
  m_File.close();
  std::error_code ec;
  std::filesystem::rename(m_Path, OldPath(), ec);
  if (ec) {
    // Better to lose the old lines than to let the file grow without bound.
    Log::Warning("cannot move " + m_Path.string() + " to " + OldPath().string() + ": " +
                 ec.message() + "; starting it over");
    std::filesystem::remove(m_Path, ec);
  }
  return Open();
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
  if (m_Path.empty()) return true;
  return AppendText(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool JsonLinesFile::AppendText(std::string_view text) {
  if (m_Path.empty()) return true;
  if (!m_File.is_open() && !Open()) return false;
  // The line's end is written on its own: appending it to the text could grow the string.
  const std::uintmax_t bytes = text.size() + 1;
  // The line end counts too: with a bound of 100 and 90 bytes held, a text of 9 fits exactly and
  // one of 10 rotates. An empty file takes a line of any length, since rotating would make no
  // room.
  if (m_Size > 0 && m_Size + bytes > m_MaxBytes && !Rotate()) return false;
  m_File.write(text.data(), static_cast<std::streamsize>(text.size()));
  m_File.put('\n');
  m_File.flush();
  if (!m_File) {
    Fail("the write failed");
    m_File.close();  // reopened, and the size counted again, at the next line
    return false;
  }
  m_Size += bytes;
  m_Failing = false;
  return true;
}

}  // namespace engine
