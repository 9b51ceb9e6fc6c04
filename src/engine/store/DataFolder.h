// Where the game keeps its saved data: the --data-dir flag when given, else
// $XDG_DATA_HOME/firstaid, else $HOME/.local/share/firstaid.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// From the process environment. Empty when neither variable is usable (the store then stays
// in memory only).
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag);

// The same rule from given variable values (null when unset). A relative or empty
// XDG_DATA_HOME is ignored, as the XDG base directory rules require.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag,
                                        const char* xdgDataHome, const char* home);

}  // namespace engine
