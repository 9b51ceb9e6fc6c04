#include "engine/services/AnalyticsEvent.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// The double nearest the float's shortest decimal, so files and traces read "0.1", not
// "0.10000000149011612".
double ShortestDecimal(float value) {
  char text[32];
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

nlohmann::json ToJson(const DesignEvent& event) {
  return {{"type", "design"}, {"event", event.event}, {"value", ShortestDecimal(event.value)}};
}

}  // namespace engine
