// The folders the system gives the game: where its executable lies (the assets are found from
// there) and its preference folder (saved progress when no other folder is named).
#pragma once

#include <filesystem>

namespace engine {

// The folder of the running executable, absolute; empty when the system cannot say.
std::filesystem::path ExecutableFolder();

// The system's per-user folder for the game's data, created if missing: on Linux
// $XDG_DATA_HOME/firstaid or ~/.local/share/firstaid, on a phone the app's own storage. Empty when
// the system has none to give (no HOME, a read-only home).
std::filesystem::path PreferenceFolder();

}  // namespace engine
