#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kGameFolder = "firstaid";

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag) {
  return ResolveDataFolder(dataDirFlag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag,
                                        const char* xdgDataHome, const char* home) {
  if (dataDirFlag.has_value()) return *dataDirFlag;
  if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / kGameFolder;
  }
  if (home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
  }
  return {};
}

}  // namespace engine
