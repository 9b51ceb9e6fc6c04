// Where the shipped data assets are: beside the executable (a game unpacked in one folder) or in
// the installed data folder, <prefix>/share/firstaid/assets seen from <prefix>/bin. Never the
// source tree: the build tree links its copy into the same place an install puts it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The folders looked at, in order, for an executable in `executableFolder`.
std::vector<std::filesystem::path> AssetsFolderCandidates(
    const std::filesystem::path& executableFolder);

// The first candidate that holds the game's assets (a levels/ folder); empty when none does.
std::filesystem::path FindAssetsFolder(const std::filesystem::path& executableFolder);

// One line naming every folder looked at, for when FindAssetsFolder found none.
std::string AssetsFolderNotFound(const std::filesystem::path& executableFolder);

}  // namespace engine
