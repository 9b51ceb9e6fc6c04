/*
 * Whole numbers under 1e15 print as integers; the JSON library writes the rest, such as 0.5.
 */
#include "app/FormatSeconds.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace app {

std::string FormatSeconds(double seconds) {
  if (seconds == std::floor(seconds) && std::fabs(seconds) < 1e15) {
    return std::to_string(static_cast<std::int64_t>(seconds));
  }
  return nlohmann::json(seconds).dump();
}

}  // namespace app
