/*
 * Chooses the folder for saved data, tells whether a path would hit the game's own files there,
 * and claims the folder for one process. The short ResolveDataFolder passes the environment and
 * the system's folder to the long one, which makes the choice from its arguments alone. Acquire
 * hands its open descriptor to the returned lock object, which keeps it until destruction.
 */
#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/platform/SystemFolders.h"

namespace engine {
namespace {

constexpr std::string_view kGameFolder = "firstaid";

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::string>& dataDirFlag) {
  return ResolveDataFolder(dataDirFlag, std::getenv("XDG_DATA_HOME"), PreferenceFolder);
}

std::filesystem::path ResolveDataFolder(
    const std::optional<std::string>& dataDirFlag, const char* xdgDataHome,
    const std::function<std::filesystem::path()>& preferenceFolder) {
  // The flag wins as given, even when it is relative or empty.
  if (dataDirFlag.has_value()) return *dataDirFlag;
  if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / kGameFolder;
  }
  return preferenceFolder ? preferenceFolder() : std::filesystem::path();
}

bool IsOwnedFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                 std::span<const std::string_view> owned) {
  std::error_code ec;
  // The weak form also accepts a path whose last parts do not exist yet, so a file about to be
  // created can be compared.
  const std::filesystem::path dir = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const std::string name = target.filename().string();
  for (const std::string_view ownedName : owned) {
    // A prefix match: with "store.db" owned, "store.db.bad-1" in this folder counts too.
    if (target.parent_path() == dir && name.starts_with(ownedName)) return true;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::filesystem::path ownedPath = dir / ownedName;
      ownedPath += suffix;
      // Compares the files themselves, not their names, which finds a hard link in another folder.
      // A missing owned file sets ec and counts as no match.
      if (std::filesystem::equivalent(ownedPath, target, ec) && !ec) return true;
    }
  }
  return false;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
  std::error_code ec;
  // A failure here is not reported by itself: the opens below then fail and give a lock with -1.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = folder / kFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that exists but cannot be written (a read-only folder) still locks.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since pread and close may overwrite errno.
    const int why = errno;
    std::string holder;
    char buffer[32] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    // Stops at the newline: "1234\n" gives "1234", and an empty file leaves the pid out of the
    // message.
    for (ssize_t i = 0; i < got && buffer[i] >= '0' && buffer[i] <= '9'; ++i)
      holder += buffer[i];
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "the data folder " + folder.string() + " is in use by another firstaid process" +
              (holder.empty() ? "" : " (pid " + holder + ")");
      return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  // The holder's pid, for the message a second process shows; only a hint, the lock is flock.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Read-only lock file: the lock holds all the same.
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace engine
