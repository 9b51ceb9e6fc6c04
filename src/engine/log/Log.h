// The game's log: three levels, any number of sinks, and a capture for tests.
// Nothing is printed unless a sink is added; the app adds one for stderr and one for the trace.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error": the names the trace uses.
std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Sinks are called in the order they were added. The id removes the sink again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line written while it lives. Captures nest; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return m_Lines; }
  // How many lines read exactly `text` (at `level`, when given).
  std::size_t Count(std::string_view text) const;
  std::size_t Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { m_Lines.clear(); }

 private:
  std::vector<LogLine> m_Lines;
  int m_SinkId;
};

}  // namespace engine
