// A folder made unwritable for a test's lifetime: by its mode, or (for root, whom modes do not
// stop) by the file system's immutable flag. Works() says whether either took.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

class UnwritableFolder {
 public:
  explicit UnwritableFolder(const std::filesystem::path& folder) : m_Folder(folder) {
    if (::geteuid() != 0) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
      m_Chmod = true;
      return;
    }
    SetImmutable(true);
  }
  ~UnwritableFolder() {
    if (m_Chmod) {
      std::filesystem::permissions(m_Folder, std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
    } else if (m_Immutable) {
      SetImmutable(false);
    }
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;
  bool Works() const { return m_Chmod || m_Immutable; }

 private:
  void SetImmutable(bool on) {
    const int fd = ::open(m_Folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) m_Immutable = on;
    }
    ::close(fd);
  }

  std::filesystem::path m_Folder;
  bool m_Chmod = false;
  bool m_Immutable = false;
};

}  // namespace engine
