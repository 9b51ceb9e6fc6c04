// The files the game itself writes in its data folder, which no other output may overwrite.
#pragma once

#include <filesystem>

namespace app {

// True when `file` is, or would overwrite, one of the game's files in `folder`.
bool IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& file);

}  // namespace app
