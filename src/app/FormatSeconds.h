// Seconds for messages: "600" rather than "600.0", "0.0001" rather than "1e-04".
#pragma once

#include <string>

namespace app {

std::string FormatSeconds(double seconds);

}  // namespace app
