/*
 * Hands each written line to a shared list of sinks, in the order they were added; with no sinks
 * the line is dropped. A capture is one such sink, registered for its own lifetime, that copies
 * lines for counting.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

int g_NextSinkId = 1;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  // Index loop: a sink may add or remove sinks while it is called.
  auto& sinks = Sinks();
  for (std::size_t i = 0; i < sinks.size(); ++i) {
    // The copy keeps the callable alive if the call removes its own entry or makes the vector
    // reallocate.
    Sink sink = sinks[i].sink;
    sink(level, text);
  }
}

int Log::AddSink(Sink sink) {
  // Ids count up and are not handed back, so removing one twice finds nothing the second time.
  const int id = g_NextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

// The sink holds this; m_Lines is declared before m_SinkId, so it exists before registration.
LogCapture::LogCapture()
    : m_SinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
        m_Lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
  Log::RemoveSink(m_SinkId);
}

std::size_t LogCapture::Count(std::string_view text) const {
  return std::count_if(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  return std::count_if(m_Lines.begin(), m_Lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
