// The game's build list: the entry scene at build index 0, then every level scene of the level
// pipeline, all built from the data assets under assets/.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/BuildList.h"

namespace content {

struct GameSettings {
  // Where the data assets are.
  std::filesystem::path assetsFolder;
  // Product-analytics keys of the two phone builds; secrets, passed in from the environment.
  std::string androidAnalyticsKey;
  std::string iosAnalyticsKey;
};

// The build list, or none with every asset problem in `error` (each naming the file and field).
std::optional<engine::BuildList> GameScenes(const GameSettings& settings, std::string& error);

// The entry scene's and the level scenes' paths.
inline constexpr const char* kEntryScenePath = "scenes/Entry.scene";

}  // namespace content
