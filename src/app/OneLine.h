// Text for a one-line message on stderr: line breaks (from a log text or a parser's message)
// would split a reason that tools read line by line.
#pragma once

#include <string>
#include <string_view>

namespace app {

// `text` with every CR and LF replaced by a space.
std::string OneLine(std::string_view text);

}  // namespace app
