/*
 * Builds each trace line as text and appends it to a buffered file. The methods for the single
 * kinds only shape their fields as JSON; they all end in Write, which takes the stamp from the
 * clock, or reuses the last one when there is no clock, and joins it to the fields. Write errors
 * are not reported line by line: they stay in the stream's state until Close returns them.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/scene/Scene.h"

namespace app {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// Log texts and store strings are whatever bytes the game had; invalid UTF-8 must not throw.
std::string Dump(const nlohmann::json& json) {
  // The indent of -1 keeps the JSON on one line, and line breaks inside strings are escaped, so
  // one object stays one line. Invalid bytes come out as the replacement character.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Divided rather than multiplied by 1e-6: the nearest double to the decimal, so 1983373 us
// prints as 1.983373 and not 1.9833729999999998.
double Seconds(engine::Microseconds us) {
  return static_cast<double>(us) / 1e6;
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::filesystem::path& path,
                                               std::string& error) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<TraceWriter> writer(new TraceWriter(path));
  if (!writer->m_File.is_open()) {
    error = "cannot open the trace file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  return writer;
}

TraceWriter::TraceWriter(std::filesystem::path path)
    : m_Path(std::move(path)), m_Buffer(std::make_unique<char[]>(kBufferBytes)) {
  // The buffer has to be in place before the file opens to be used at all.
  m_File.rdbuf()->pubsetbuf(m_Buffer.get(), kBufferBytes);
  // Cleared so that the reason Open reads from errno right after this is not left over from an
  // earlier call.
  errno = 0;
  m_File.open(m_Path, std::ios::out | std::ios::trunc | std::ios::binary);
}

void TraceWriter::SetClock(const engine::Clock* clock) {
  // Null does not read the old clock once more: the stamp stays that of the last line written, or
  // of the SetClock call if none followed.
  if (clock) {
    m_Frame = clock->FrameCount();
    m_Time = Seconds(clock->UnscaledTimeUs());
  }
  m_Clock = clock;
}

void TraceWriter::Write(std::string_view kind, const nlohmann::json& fields) {
  // Lines that come after Close are dropped silently.
  if (!m_File.is_open()) return;
  if (m_Clock) {
    m_Frame = m_Clock->FrameCount();
    m_Time = Seconds(m_Clock->UnscaledTimeUs());
  }
  // The stamp first, in a fixed order, so the lines read well; then the kind's own fields.
  m_Line = "{\"frame\":";
  m_Line += std::to_string(m_Frame);
  m_Line += ",\"time\":";
  // Printed by the JSON library for its shortest exact form: 0.2 stays 0.2, where std::to_string
  // would give 0.200000.
  m_Line += nlohmann::json(m_Time).dump();
  m_Line += ",\"kind\":";
  m_Line += Dump(kind);
  // The fields are spliced in as text, so {"text":"hi"} adds ,"text":"hi"} and its brace closes
  // the line. Nothing checks for repeated keys: a field must not be called frame, time or kind.
  if (fields.is_object() && !fields.empty()) {
    const std::string rest = Dump(fields);
    m_Line += ',';
    m_Line.append(rest, 1, std::string::npos);  // the object without its opening brace
  } else {
    m_Line += '}';
  }
  m_Line += '\n';
  m_File.write(m_Line.data(), static_cast<std::streamsize>(m_Line.size()));
  if (m_FlushEachLine) m_File.flush();
}

void TraceWriter::Log(engine::LogLevel level, std::string_view text) {
  Write("log", {{"level", engine::LogLevelName(level)}, {"text", text}});
}

void TraceWriter::SceneLoading(const engine::BuildList::Entry& scene) {
  Write("scene", {{"index", scene.index}, {"path", scene.path}});
}

void TraceWriter::Store(const engine::StoreOperation& operation) {
  Write("store", engine::StoreOperationToJson(operation));
}

void TraceWriter::Input(std::string_view source, const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  nlohmann::json fields = {{"source", source}};
  const nlohmann::json position = {event.position.x, event.position.y};
  switch (event.type) {
    case Type::PointerDown:
      fields.update({{"action", "down"}, {"position", position}});
      break;
    case Type::PointerMove:
      fields.update({{"action", "move"}, {"position", position}});
      break;
    case Type::PointerUp:
      fields.update({{"action", "up"}, {"position", position}});
      break;
    case Type::Key:
      fields.update({{"action", "key"}, {"key", event.key}});
      break;
    case Type::Wheel:
      fields.update({{"action", "wheel"}, {"scroll", {event.scroll.x, event.scroll.y}}});
      break;
    case Type::Text:
      // Typed text travels in event.key, the same member that names the key for Type::Key.
      fields.update({{"action", "text"}, {"text", event.key}});
      break;
  }
  Write("input", fields);
}

void TraceWriter::Analytics(const nlohmann::json& event) {
  Write("analytics", event);
}

void TraceWriter::Product(const nlohmann::json& call) {
  Write("product", call);
}

void TraceWriter::State(GameState from, GameState to) {
  Write("state", {{"from", ToString(from)}, {"to", ToString(to)}});
}

void TraceWriter::Haptic(engine::HapticPattern pattern, bool muted) {
  nlohmann::json fields{{"pattern", engine::HapticPatternName(pattern)}};
  // Written only when true; a line without the field means not muted.
  if (muted) fields["muted"] = true;
  Write("haptic", fields);
}

void TraceWriter::Sound(std::string_view name, float volume, bool muted) {
  // Widening a float shows its error: 0.7f would print as 0.699999988079071, but rounds to 700 /
  // 1000 = 0.7.
  nlohmann::json fields{{"name", name},
                        {"volume", std::round(static_cast<double>(volume) * 1e3) / 1e3}};
  if (muted) fields["muted"] = true;
  Write("sound", fields);
}

void TraceWriter::Doll(const nlohmann::json& parts) {
  Write("doll", {{"parts", parts}});
}

bool TraceWriter::Close() {
  // A second call returns true whatever the first one returned, so the first result is the one to
  // use.
  if (!m_File.is_open()) return true;
  m_File.close();
  // Stream errors are sticky: a write that failed earlier still shows here, as does a failure of
  // the last flush in close.
  return !m_File.fail();
}

}  // namespace app
