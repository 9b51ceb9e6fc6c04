/*
 * Asks the engine whether a path is one of five file names in the data folder; a further file the
 * game writes there is covered only once its name joins kOwned.
 */
#include "app/GameFiles.h"

#include <string_view>

#include "engine/services/AnalyticsFile.h"
#include "engine/services/ProductAnalyticsFile.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/DataFolder.h"
#include "engine/store/StoreFile.h"

namespace app {

bool IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
  static constexpr std::string_view kOwned[] = {
      engine::StoreFile::kFileName, engine::DataFolderLock::kFileName,
      engine::AnalyticsFile::kFileName, engine::ProductAnalyticsFile::kFileName,
      engine::RemoteConfig::kFileName};
  return engine::IsOwnedFile(folder, file, kOwned);
}

}  // namespace app
