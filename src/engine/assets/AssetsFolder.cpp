/*
 * Builds the ordered list of places the assets may be, picks the first with a levels folder, and
 * words the message for when none fits.
 */
#include "engine/assets/AssetsFolder.h"

#include <system_error>

namespace engine {

std::vector<std::filesystem::path> AssetsFolderCandidates(
    const std::filesystem::path& executableFolder) {
  // Joining onto an empty path would give a relative "assets", searched for in the working
  // directory.
  if (executableFolder.empty()) return {};
  std::vector<std::filesystem::path> folders{executableFolder / "assets"};
#ifdef FIRSTAID_ASSETS_FROM_BIN
  folders.push_back((executableFolder / FIRSTAID_ASSETS_FROM_BIN).lexically_normal());
#else
  // /usr/bin becomes /usr/share/firstaid/assets, by text alone without touching the disk.
  folders.push_back((executableFolder / "../share/firstaid/assets").lexically_normal());
#endif
  return folders;
}

std::filesystem::path FindAssetsFolder(const std::filesystem::path& executableFolder) {
  for (const std::filesystem::path& folder : AssetsFolderCandidates(executableFolder)) {
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as no match instead of throwing.
    if (std::filesystem::is_directory(folder / "levels", ec)) return folder;
  }
  return {};
}

std::string AssetsFolderNotFound(const std::filesystem::path& executableFolder) {
  if (executableFolder.empty()) {
    return "the game's assets cannot be found: the system does not say where the game is";
  }
  std::string text = "the game's assets are in none of";
  for (const std::filesystem::path& folder : AssetsFolderCandidates(executableFolder)) {
    text += " " + folder.string();
  }
  return text;
}

}  // namespace engine
