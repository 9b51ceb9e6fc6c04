// The game's flags: small invented banners drawn by our code onto the UI's sprite sheet in the
// sprite folder "flags" ("flags/..."), where RandomFlag finds them.
#pragma once

#include <span>
#include <string_view>

namespace content::ui {

struct FlagArt {
  // Every flag's sprite name.
  static std::span<const std::string_view> Names();
};

}  // namespace content::ui
