#include "engine/platform/SystemFolders.h"

#include <SDL.h>

#include <system_error>

namespace engine {
namespace {

// SDL's folder strings end in a separator and are the caller's to free.
std::filesystem::path TakeFolder(char* text) {
  if (text == nullptr) return {};
  std::filesystem::path folder(text);
  SDL_free(text);
  // "/usr/bin/" has an empty file name; the folder itself is wanted.
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder;
}

}  // namespace

std::filesystem::path ExecutableFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // What SDL reads too, without loading SDL for it: a headless run never needs the library.
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.has_parent_path()) return self.parent_path();
#endif
  return TakeFolder(SDL_GetBasePath());
}

std::filesystem::path PreferenceFolder() {
  // No organisation folder: the game's folder sits directly in the user's data folder.
  return TakeFolder(SDL_GetPrefPath("", "firstaid"));
}

}  // namespace engine
