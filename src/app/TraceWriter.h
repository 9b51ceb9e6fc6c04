// The run's trace: one JSON object per line, each with the frame, the unscaled time and a kind,
// so that tests and tools can follow a headless run without parsing the log.
//
//   {"frame":12,"time":0.2,"kind":"log","level":"info","text":"Playground ready"}
//
// A new kind is one more method that calls Write with its fields.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/GameState.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/scene/BuildList.h"
#include "engine/services/HapticPattern.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Clock.h"

namespace app {

class TraceWriter {
 public:
  // Creates or truncates `path`. Null, with the reason in `error`, when it cannot be opened.
  static std::unique_ptr<TraceWriter> Open(const std::filesystem::path& path, std::string& error);

  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Where `frame` and `time` come from. Null keeps the last values read: set it before the
  // clock's host is destroyed, so that lines written during teardown never read a dead clock.
  void SetClock(const engine::Clock* clock);

  // Every line reaches the file as it is written, so that the trace can be followed during play
  // (the window's). Off by default: headless runs write many lines fast, and buffer them.
  void SetFlushEachLine(bool on) { m_FlushEachLine = on; }

  // One line of `kind` with the fields of `fields` (a JSON object) after the stamp.
  void Write(std::string_view kind, const nlohmann::json& fields);

  void Log(engine::LogLevel level, std::string_view text);
  // A scene load takes effect: written before the new scene's creation callbacks log anything.
  void SceneLoading(const engine::BuildList::Entry& scene);
  void Store(const engine::StoreOperation& operation);
  // `source` is who pushed it: "script" or "autoplay".
  void Input(std::string_view source, const engine::InputEvent& event);
  // An analytics event in its JSON form: "type" progression or design, and its fields.
  void Analytics(const nlohmann::json& event);
  // A product-analytics call in its JSON form: "event" and "props", or "initialised".
  void Product(const nlohmann::json& call);
  // `muted`: vibration is off; the line says so, and is written all the same.
  void Haptic(engine::HapticPattern pattern, bool muted = false);
  // A level's game state changed.
  void State(GameState from, GameState to);
  // `volume` is rounded to 1/1000, which is finer than any mixer setting; `muted`: the source or
  // its group is muted, nothing is heard.
  void Sound(std::string_view name, float volume, bool muted = false);

  // Where the doll's body parts are: {"Head": [x, y, z], ...}, world metres. A position that is
  // not finite is written as null.
  void Doll(const nlohmann::json& parts);

  // Writes out what is buffered and closes the file. False when any line could not be written.
  bool Close();
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  explicit TraceWriter(std::filesystem::path path);

  std::filesystem::path m_Path;
  // Lines are many and small: a large buffer and no flush per line keep tracing cheap (unless
  // the lines are to be followed as they come).
  std::unique_ptr<char[]> m_Buffer;
  std::ofstream m_File;
  const engine::Clock* m_Clock = nullptr;
  std::int64_t m_Frame = 0;
  double m_Time = 0.0;
  std::string m_Line;  // reused for every line
  bool m_FlushEachLine = false;
};

}  // namespace app
