/*
 * Turns events into JSON: as an object for either kind, and for progression events also as text
 * written straight into the caller's string. Both progression forms must give the same bytes, so a
 * field added to one has to be added to the other.
 */
#include "engine/services/AnalyticsEvent.h"

#include <charconv>
#include <cstdlib>

#include "engine/services/JsonLinesFile.h"

namespace engine {
namespace {

// The double nearest the float's shortest decimal, so files and traces read "0.1", not
// "0.10000000149011612".
double ShortestDecimal(float value) {
  char text[32];
  // With no precision given, to_chars writes the shortest text that reads back as this float: 0.1f
  // gives "0.1", which strtod turns into the double 0.1. One byte is held back for the terminator,
  // which to_chars does not write.
  const auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value outside the enum.
  return "Start";
}

nlohmann::json ToJson(const ProgressionEvent& event) {
  nlohmann::json json = {{"type", "progression"},
                         {"status", ProgressionStatusName(event.status)},
                         {"p1", event.p1},
                         {"p2", event.p2}};
  if (event.p3) json["p3"] = *event.p3;
  if (event.score) json["score"] = *event.score;
  return json;
}

bool WriteJson(const ProgressionEvent& event, std::string& out) {
  // The JSON library writes an object's keys in sorted order.
  out.clear();
  out += "{\"p1\":";
  if (!AppendPlainJsonString(out, event.p1)) return false;
  out += ",\"p2\":";
  if (!AppendPlainJsonString(out, event.p2)) return false;
  if (event.p3) {
    out += ",\"p3\":";
    if (!AppendPlainJsonString(out, *event.p3)) return false;
  }
  if (event.score) {
    // Room for any 32-bit int: the longest, -2147483648, takes 11 characters.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), *event.score);
    if (ec != std::errc()) return false;
    out += ",\"score\":";
    out.append(digits, end);
  }
  // The status and type come last to keep the sorted order:
  // {"p1":"Street","p2":"Level3","score":120,"status":"Complete","type":"progression"}.
  out += ",\"status\":\"";
  out += ProgressionStatusName(event.status);
  out += "\",\"type\":\"progression\"}";
  return true;
}

nlohmann::json ToJson(const DesignEvent& event) {
  return {{"type", "design"}, {"event", event.event}, {"value", ShortestDecimal(event.value)}};
}

}  // namespace engine
