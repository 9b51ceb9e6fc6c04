#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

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

bool IsOwnedFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                 std::span<const std::string_view> owned) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const std::string name = target.filename().string();
  for (const std::string_view ownedName : owned) {
    if (target.parent_path() == dir && name.starts_with(ownedName)) return true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::path ownedPath = dir / ownedName;
      ownedPath += suffix;
      if (std::filesystem::equivalent(ownedPath, target, ec) && !ec) return true;
    }
  }
  return false;
}

}  // namespace engine
