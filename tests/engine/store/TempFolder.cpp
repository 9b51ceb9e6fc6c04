/*
 * Creation and cleanup are paired through m_Path, which stays empty if mkdtemp fails.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace engine {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "firstaid-store-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
}

TempFolder::~TempFolder() {
  // With ec, file system errors don't throw out of the destructor.
  std::error_code ec;
  if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
}

}  // namespace engine
