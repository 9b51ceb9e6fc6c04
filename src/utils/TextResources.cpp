/*
 * Reads whole text files by resource name from one folder, which a FolderScope replaces for as
 * long as it lives.
 */
#include "utils/TextResources.h"

#include <fstream>
#include <sstream>

#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// Dots and slashes are refused, so a name like "../x" cannot lead out of the folder.
bool IsPlainWord(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path TextResources::Folder() {
  if (Override()) return *Override();
  return engine::DefaultAssetsFolder() / "resources";
}

std::optional<std::string> TextResources::Load(std::string_view name) {
  if (!IsPlainWord(name)) {
    engine::Log::Error("Text resource \"" + std::string(name) + "\" is not a resource name");
    return std::nullopt;
  }
  const std::filesystem::path path = Folder() / (std::string(name) + ".txt");
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Text resource \"" + std::string(name) + "\" not found at " +
                       path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file gives an empty string, not nullopt.
  text << in.rdbuf();
  return text.str();
}

// The old override is copied before the body replaces it, so scopes nest if they end in reverse
// order.
TextResources::FolderScope::FolderScope(std::filesystem::path folder) : m_Previous(Override()) {
  Override() = std::move(folder);
}

TextResources::FolderScope::~FolderScope() {
  // With no earlier override this restores the empty state, and Folder returns the default again.
  Override() = m_Previous;
}
