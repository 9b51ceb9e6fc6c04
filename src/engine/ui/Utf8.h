// Reading UTF-8 text one codepoint at a time, the same way for measuring and for drawing.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The codepoint of `s` at byte `i`, moving `i` past it. A bad or cut-off sequence is one
// replacement character for its first byte, so text never stalls on bad input.
char32_t NextCodepoint(std::string_view s, std::size_t& i);

}  // namespace engine
