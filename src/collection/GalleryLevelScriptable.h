// One level as the gallery shows it: its world (page), its theme (a titled block on the page), its
// pictures and whether it is a bonus level. Loaded from assets/gallery/GalleryLevels.json, one
// entry per level in play order, so entry i is level i.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct GalleryLevelScriptable {
  std::string scene;  // the level's scene path, checked against the build list
  int worldIndex = 0;
  std::string theme;
  std::string thumbnailLocked;    // sprite names; empty: the tile shows its number
  std::string thumbnailUnlocked;  // a completed bonus level's picture
  bool isBonus = false;
};

using GalleryLevels = std::vector<std::shared_ptr<const GalleryLevelScriptable>>;

// The levels of `file` under `assetsFolder`; none, with every problem named by file and field in
// `error`, when the file is bad. Worlds must start at 0 and ascend one at a time, a theme's levels
// must be contiguous, and a new world must start with a new theme.
GalleryLevels LoadGalleryLevels(const std::filesystem::path& assetsFolder, const std::string& file,
                                std::string& error);
