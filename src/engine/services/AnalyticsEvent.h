// The two kinds of analytics event the game sends, and their JSON form: one line of the
// analytics file and the fields of the trace's `analytics` lines.
//   {"type":"progression","status":"Complete","p1":"Street","p2":"Level3","score":120}
//   {"type":"design","event":"Shop:Opened","value":1}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "Start", "Complete" or "Fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

// A level (p1 world, p2 level, p3 an optional third tier) started, completed or failed.
struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string p1;
  std::string p2;
  std::optional<std::string> p3;
  std::optional<int> score;
};

// Anything else worth counting, by a path of colon-separated parts ("Shop:Opened").
struct DesignEvent {
  std::string event;
  float value = 1.f;
};

nlohmann::json ToJson(const ProgressionEvent& event);
// The same event as JSON text, exactly as ToJson(event).dump() writes it, into `out` (its memory
// reused, so that a kept string makes a line without allocating). Only texts of plain printable
// ASCII are written so; false, with `out` unspecified, when one needs escaping: use ToJson then.
bool WriteJson(const ProgressionEvent& event, std::string& out);
// The value as the shortest decimal that reads back as the same float (0.1f is 0.1).
nlohmann::json ToJson(const DesignEvent& event);

}  // namespace engine
