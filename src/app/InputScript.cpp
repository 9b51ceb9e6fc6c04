/*
 * Turns a JSON file of timed actions into a list of ScriptAction, or into one reason for refusing
 * it. LoadOption calls Load, which reads the file under a size cap and hands the text to Parse,
 * which passes each entry to ReadEntry. The first bad entry ends the parse, so a caller gets the
 * whole script or nothing. Each layer puts its own context in front of the error, as in "--input
 * a.json: entry 2: missing "t"".
 */
#include "app/InputScript.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/OneLine.h"
#include "engine/input/KeyNames.h"

namespace app {
namespace {

using Kind = ScriptAction::Kind;
using Json = nlohmann::json;

struct ActionName {
  std::string_view name;
  Kind kind;
};

// TapObject has no row, because "tap" covers it. The two messages in ReadEntry that list the
// actions spell the names out, so a new row needs both of them changed as well as a case in the
// switch.
constexpr std::array<ActionName, 5> kActions{{
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"tap", Kind::Tap},
    {"key", Kind::Key},
}};

// Shown quoted through the JSON dumper: the text may hold control bytes.
std::string Quoted(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The index counts from 0, so the first entry of the array is "entry 0".
std::string Entry(std::size_t index) {
  return "entry " + std::to_string(index) + ": ";
}

// Two numbers that are finite as floats too: the input state keeps positions as floats.
std::optional<glm::vec2> ReadPosition(const Json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  glm::vec2 position;
  for (std::size_t i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double d = value[i].get<double>();
    const float f = static_cast<float>(d);
    // For example, 1e39 is finite as a double but beyond the float range of about 3.4e38, so the
    // position is refused.
    if (!std::isfinite(d) || !std::isfinite(f)) return std::nullopt;
    position[static_cast<int>(i)] = f;
  }
  return position;
}

std::optional<std::string> ReadName(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  std::string name = value.get<std::string>();
  // The limit counts bytes, so a name with non-ASCII letters in UTF-8 reaches it in fewer
  // characters.
  if (name.empty() || name.size() > InputScript::kMaxNameBytes) return std::nullopt;
  return name;
}

// Fills `action` and `seconds` from one entry; the reason without the entry prefix on failure.
bool ReadEntry(const Json& entry, ScriptAction& action, double& seconds, std::string& error) {
  if (!entry.is_object()) {
    error = "expected an object like {\"t\": 1.0, \"tap\": [540, 960]}";
    return false;
  }
  const auto t = entry.find("t");
  if (t == entry.end()) {
    error = "missing \"t\"";
    return false;
  }
  if (!t->is_number()) {
    error = "\"t\" must be a number of seconds";
    return false;
  }
  seconds = t->get<double>();
  if (!std::isfinite(seconds) || seconds < 0.0) {
    error = "\"t\" must not be negative";
    return false;
  }
  // Checked before the conversion below, so ToMicroseconds only sees values from 0 to kMaxSeconds.
  if (seconds > InputScript::kMaxSeconds) {
    error = "\"t\" is too large";
    return false;
  }
  action.atUs = engine::ToMicroseconds(seconds);

  const ActionName* found = nullptr;
  const Json* value = nullptr;
  // One key besides "t" must remain, and an unknown one is refused rather than skipped. With {"t":
  // 1, "tap": [5, 5], "up": true}, "tap" sets `found` and "up" then fails as a second action.
  for (const auto& [key, field] : entry.items()) {
    if (key == "t") continue;
    const ActionName* known = nullptr;
    for (const ActionName& a : kActions) {
      if (a.name == key) known = &a;
    }
    if (!known) {
      error = "unknown action " + Quoted(key) + " (expected down, move, up, tap or key)";
      return false;
    }
    if (found) {
      error = "more than one action (\"" + std::string(found->name) + "\" and \"" +
              std::string(known->name) + "\")";
      return false;
    }
    found = known;
    // Points into `entry` rather than at a copy, so it stays valid after the loop.
    value = &field;
  }
  if (!found) {
    error = "no action (expected down, move, up, tap or key)";
    return false;
  }

  action.kind = found->kind;
  switch (found->kind) {
    case Kind::Down:
    case Kind::Move:
      action.position = ReadPosition(*value);
      if (!action.position) {
        error = "\"" + std::string(found->name) + "\" must be a position [x, y] of two numbers";
        return false;
      }
      return true;
    case Kind::Up:
      // `true` leaves the position unset, for a release where the pointer already is; `false` goes
      // on to ReadPosition and is refused there.
      if (value->is_boolean() && value->get<bool>()) return true;
      action.position = ReadPosition(*value);
      if (!action.position) {
        error = "\"up\" must be true or a position [x, y] of two numbers";
        return false;
      }
      return true;
    case Kind::Tap:
      if (value->is_string()) {
        // The type of the value picks the kind: "tap": "Door" becomes TapObject with the name in
        // `text`, while "tap": [540, 960] stays Tap with a position.
        action.kind = Kind::TapObject;
        if (auto name = ReadName(*value)) {
          action.text = std::move(*name);
          return true;
        }
        error = "\"tap\" names no object (an empty or overlong name)";
        return false;
      }
      action.position = ReadPosition(*value);
      if (!action.position) {
        error = "\"tap\" must be a position [x, y] of two numbers or an object name";
        return false;
      }
      return true;
    case Kind::Key:
      if (auto name = ReadName(*value)) {
        if (!engine::IsKeyName(*name)) {
          // A misspelt key would be pressed to no effect and the run would go on without it.
          error = "\"key\": unknown key " + Quoted(*name) + " (the keys are " +
                  engine::KeyNamesText() + ")";
          return false;
        }
        action.text = std::move(*name);
        return true;
      }
      error = "\"key\" must be a key name such as \"A\" or \"Space\"";
      return false;
    // No row of kActions has this kind, so the switch never lands here.
    case Kind::TapObject:
      break;
  }
  return false;
}

}  // namespace

std::optional<std::vector<ScriptAction>> InputScript::Parse(std::string_view text,
                                                            std::string& error) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    error = "not valid JSON: " + OneLine(e.what());
    return std::nullopt;
  }
  // An empty array passes and gives an empty list, the same result as giving no script.
  if (!json.is_array()) {
    error = "expected a JSON array of timed actions";
    return std::nullopt;
  }

  std::vector<ScriptAction> actions;
  actions.reserve(json.size());
  double previousSeconds = 0.0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    ScriptAction action;
    action.entry = i;
    double seconds = 0.0;
    if (!ReadEntry(json[i], action, seconds, error)) {
      error = Entry(i) + error;
      return std::nullopt;
    }
    // On the written times, not the rounded microseconds, so no disorder is rounded away.
    if (i > 0 && seconds < previousSeconds) {
      error = Entry(i) + "\"t\" is earlier than the entry before it (times must not decrease)";
      return std::nullopt;
    }
    // Equal times pass and keep their written order in the list. 1.0000002 followed by 1.0000001
    // is refused, although both round to 1000000 microseconds.
    previousSeconds = seconds;
    actions.push_back(std::move(action));
  }
  return actions;
}

std::optional<std::vector<ScriptAction>> InputScript::Load(const std::filesystem::path& path,
                                                           std::string& error) {
  std::error_code ec;
  // With `ec` a missing file does not throw. It is neither a folder nor existing, so it passes
  // both checks and fails at the open below, where errno can give the reason.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    error = "cannot read " + path.string() + ": it is a folder";
    return std::nullopt;
  }
  // A device or a pipe (/dev/zero, /dev/stdin) could be endless: only a file is read.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "cannot read " + path.string() + ": not a regular file";
    return std::nullopt;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason; if the open
  // fails and errno is still 0, the message goes without one.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error =
        "cannot read " + path.string() + (errno ? std::string(": ") + std::strerror(errno) : "");
    return std::nullopt;
  }
  // Read in pieces and stop one byte past the limit, so that a file that grows while it is read
  // is refused too rather than read whole.
  std::string text;
  std::array<char, 64 * 1024> piece;
  // The last piece is usually short, which sets the stream's fail flag, so the loop tests the byte
  // count and not the stream. The read after it yields 0 bytes and ends the loop. The text can
  // pass the limit by at most one piece.
  while (text.size() <= kMaxFileBytes && file.read(piece.data(), piece.size()).gcount() > 0) {
    text.append(piece.data(), static_cast<std::size_t>(file.gcount()));
  }
  // Only bad() means a read error here; the end-of-file and fail flags are normal once the whole
  // file is read.
  if (file.bad()) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  if (text.size() > kMaxFileBytes) {
    // Shifting by 20 divides by 1048576, so a limit of 4194304 bytes would show as 4.
    error = path.string() + ": the script is larger than " + std::to_string(kMaxFileBytes >> 20) +
            " MB";
    return std::nullopt;
  }
  auto actions = Parse(text, error);
  if (!actions) error = path.string() + ": " + error;
  return actions;
}

std::optional<std::vector<ScriptAction>> InputScript::LoadOption(
    const std::optional<std::filesystem::path>& path, std::string& error) {
  // No script is an empty list and not nullopt, which HeadlessRunner::Run takes as a failure.
  if (!path) return std::vector<ScriptAction>{};
  auto actions = Load(*path, error);
  if (!actions) error = "--input " + error;
  return actions;
}

}  // namespace app
