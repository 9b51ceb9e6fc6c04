// The input script of a headless run (`--input SCRIPT.json`): a JSON array of timed actions,
// each `t` (unscaled seconds since the run began) and exactly one action:
//
//   {"t": 1.2, "down": [540, 960]}     {"t": 1.5, "move": [600, 900]}    {"t": 3.0, "up": true}
//   {"t": 4, "tap": [540, 960]}        {"t": 5, "tap": "ObjectName"}     {"t": 6, "key": "A"}
//
// The script is outside input: every field is checked here, and nothing in it is ever used as a
// path or passed on except as an input event.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/time/Clock.h"

namespace app {

struct ScriptAction {
  enum class Kind { Down, Move, Up, Tap, TapObject, Key };

  std::size_t entry = 0;  // index in the script, for error messages
  engine::Microseconds atUs = 0;
  Kind kind = Kind::Down;
  // Down, Move, Tap; Up only when it gives one (otherwise it releases where the pointer is).
  std::optional<glm::vec2> position;
  std::string text;  // the key for Key, the object's name for TapObject
};

class InputScript {
 public:
  // Longest `t` accepted: far beyond any run, and small enough to count in microseconds.
  static constexpr double kMaxSeconds = 1e9;
  // Longest key or object name accepted, in bytes.
  static constexpr std::size_t kMaxNameBytes = 256;
  // Largest script file read, in bytes: a script of hours of play is well under a megabyte.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  // The actions in script order, or none with a one-line reason in `error`.
  static std::optional<std::vector<ScriptAction>> Parse(std::string_view json, std::string& error);
  static std::optional<std::vector<ScriptAction>> Load(const std::filesystem::path& path,
                                                       std::string& error);
  // The script of the --input option: no actions when it is not given; a failure's reason
  // names the option.
  static std::optional<std::vector<ScriptAction>> LoadOption(
      const std::optional<std::filesystem::path>& path, std::string& error);
};

}  // namespace app
