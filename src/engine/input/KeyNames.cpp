/*
 * Checks names against the capital letters and one fixed table, and builds the message text from
 * that same table, so both agree on the named keys.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace engine {
namespace {

// Keep in step with the platform's table in Window.cpp.
constexpr std::array<std::string_view, 14> kNamedKeys{
    "Space",  "Escape", "Return", "Backspace", "F1",   "Backquote", "Tab",
    "Delete", "Left",   "Right",  "Up",        "Down", "Home",      "End"};

}  // namespace

bool IsKeyName(std::string_view name) {
  // Case matters: "a" fails here, matches nothing in the table and is refused.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return true;
  for (std::string_view known : kNamedKeys) {
    if (known == name) return true;
  }
  return false;
}

std::string KeyNamesText() {
  std::string text = "A..Z";
  for (std::string_view known : kNamedKeys) {
    text += ", " + std::string(known);
  }
  return text;
}

}  // namespace engine
