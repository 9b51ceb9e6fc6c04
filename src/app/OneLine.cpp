/*
 * Flattens text to one line character by character, so the length stays the same and a CRLF
 * becomes two spaces.
 */
#include "app/OneLine.h"

namespace app {

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace app
