// A fresh folder for one test (a data folder, say), removed with everything in it afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart and the atomic counter keeps folders within
    // one process apart: the third in process 812 ends in "-812-2".
    m_Path = std::filesystem::temp_directory_path() /
             ("firstaid-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempFolder() {
    // The error_code overload does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(m_Path / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path m_Path;
};

}  // namespace testing_support
