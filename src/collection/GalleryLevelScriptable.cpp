/*
 * Reads the gallery's level list from a JSON asset and checks the order that the page and block
 * building relies on. Each entry is compared with the one before it through world and theme.
 * Problems are collected in the asset and the loop goes on, so one run reports several of them.
 */
#include "collection/GalleryLevelScriptable.h"

#include <set>

#include "engine/assets/AssetNode.h"
#include "engine/assets/JsonText.h"

GalleryLevels LoadGalleryLevels(const std::filesystem::path& assetsFolder, const std::string& file,
                                std::string& error) {
  engine::AssetFile asset(assetsFolder / file, "assets/" + file);
  GalleryLevels levels;
  if (asset.Parsed()) {
    engine::AssetNode root = asset.Root();
    root.OnlyFields({"levels"});
    std::set<std::string> finishedThemes;
    int world = 0;
    std::string theme;
    const std::vector<engine::AssetNode> nodes = root["levels"].Required().Elements();
    if (nodes.empty()) root["levels"].Fail("lists no level");
    for (const engine::AssetNode& node : nodes) {
      node.OnlyFields(
          {"scene", "worldIndex", "theme", "thumbnailLocked", "thumbnailUnlocked", "isBonus"});
      auto level = std::make_shared<GalleryLevelScriptable>();
      level->scene = node["scene"].Required().AsString();
      level->worldIndex = node["worldIndex"].Required().AsInt(0);
      level->theme = node["theme"].Required().AsString();
      level->thumbnailLocked = node["thumbnailLocked"].AsString();
      level->thumbnailUnlocked = node["thumbnailUnlocked"].AsString();
      level->isBonus = node["isBonus"].AsBool(false);
      const bool first = levels.empty();
      if (level->theme.empty()) node["theme"].Fail("is empty");
      // Worlds 0, 0, 1 pass; 0, 2 fails for the gap and 1, 0 for starting above 0.
      if (first ? level->worldIndex != 0
                : level->worldIndex != world && level->worldIndex != world + 1) {
        node["worldIndex"].Fail("worlds start at 0 and go up one at a time");
      }
      const bool newWorld = !first && level->worldIndex != world;
      const bool newTheme = first || level->theme != theme;
      if (newTheme && finishedThemes.contains(level->theme)) {
        node["theme"].Fail("\"" + level->theme + "\" is the theme of an earlier, separate block");
      } else if (newWorld && !newTheme) {
        node["theme"].Fail("a new world starts with a new theme");
      }
      // A theme is finished once another one follows it. In the order A, B, A, the step to B
      // records A, so the second A is caught above as a separate block.
      if (newTheme && !first) finishedThemes.insert(theme);
      world = level->worldIndex;
      theme = level->theme;
      levels.push_back(std::move(level));
    }
  }
  error = asset.Errors().Text();
  // One problem empties the whole list, so a caller gets no partly checked levels.
  if (!error.empty()) levels.clear();
  return levels;
}
