// The fixture of the app's tests: a fresh data folder per test, the command line run in-process
// with captured streams, and readers for the files a run writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

struct CommandResult {
  int code = -1;
  std::string out;
  std::string err;
  // stderr split at line ends, without them.
  std::vector<std::string> ErrLines() const;
};

class AppTest : public testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  const std::filesystem::path& Folder() const { return m_Folder; }
  std::string Path(const std::string& name) const { return (m_Folder / name).string(); }

  // Which scenes `run` plays: the runner's small demo list, or the game's own.
  enum class Scenes { Demo, Game };

  // `firstaid args...`, exactly as given.
  static CommandResult Run(const std::vector<std::string>& args, Scenes scenes = Scenes::Demo);
  // `firstaid run --data-dir <this test's folder> args...`.
  CommandResult RunGame(const std::vector<std::string>& args, Scenes scenes = Scenes::Demo) const;

  // Writes `text` to a file of this test's folder; returns its path.
  std::string WriteFile(const std::string& name, const std::string& text) const;

  // Every line of a trace, each parsed; a line that is not a JSON object fails the test.
  static std::vector<nlohmann::json> ReadTrace(const std::string& path);
  // The lines of one kind, in order.
  static std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines,
                                            const std::string& kind);

 private:
  std::filesystem::path m_Folder;
};
