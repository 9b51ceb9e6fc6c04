// The short name of a type as the compiler spells it, without namespaces or template arguments:
// TypeName<game::GameManager>() is "GameManager". For log lines, never for logic.
#pragma once

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
  // "... TypeName() [with T = ns::Name<Args>; std::string_view = ...]" on g++,
  // "... TypeName() [T = ns::Name<Args>]" on clang.
  std::string_view s = __PRETTY_FUNCTION__;
  const std::size_t start = s.find("T = ") + 4;
  std::size_t end = s.find_first_of(";]", start);
  s = s.substr(start, end - start);
  // Drop template arguments, then namespaces and enclosing classes.
  if (const std::size_t angle = s.find('<'); angle != std::string_view::npos)
    s = s.substr(0, angle);
  if (const std::size_t colon = s.rfind("::"); colon != std::string_view::npos)
    s.remove_prefix(colon + 2);
  return s;
}

}  // namespace engine
