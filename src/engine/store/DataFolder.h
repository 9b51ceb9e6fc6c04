// Where the game keeps its saved data: the --data-dir flag when given, else
// $XDG_DATA_HOME/firstaid, else the system's preference folder for the game (SDL's; on Linux
// ~/.local/share/firstaid, on a phone the app's own storage).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// From the process environment and the system. Empty when no folder can be had: the caller says
// so once at start, and progress is then not saved.
std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag);

// The same rule from a given XDG_DATA_HOME (null when unset) and preference folder, which is
// asked for only when needed (the system creates it when asked). A relative or empty
// XDG_DATA_HOME is ignored, as the XDG base directory rules require.
std::filesystem::path ResolveDataFolder(
    const std::optional<std::string>& dataDirFlag, const char* xdgDataHome,
    const std::function<std::filesystem::path()>& preferenceFolder);

// True when `file` (after following links) is one of the files `owned` names in `folder`, or a
// name that starts with one of them there (the store's -wal, -shm and moved-aside copies), or a
// second name (a hard link) of one of them: writing it would overwrite the game's own data.
bool IsOwnedFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                 std::span<const std::string_view> owned);

// One process per data folder: a lock on `<folder>/firstaid.lock`, held while the object lives.
// The system drops it when the process dies, so a lock left by a killed process never blocks.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "firstaid.lock";

  // Creates the folder when missing. Null with `error` set when another process holds the lock.
  // A folder where no lock file can be made (read-only) gets a lock that holds nothing: nothing
  // can be saved there anyway.
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : m_Fd(fd) {}
  int m_Fd;  // -1 when nothing is held
};

}  // namespace engine
