// The engine's key names: what a Key input event may carry. The platform maps its keys to these
// (see Window.h), and outside input (an input script) is checked against them, so that a
// misspelt key is refused rather than pressed to no effect.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// "A".."Z", "Space", "Escape", "Return", "Backspace", and the debug overlay's "F1", "Backquote",
// "Tab", "Delete", "Left", "Right", "Up", "Down", "Home", "End".
bool IsKeyName(std::string_view name);
// The names above as one comma-separated line, for messages.
std::string KeyNamesText();

}  // namespace engine
