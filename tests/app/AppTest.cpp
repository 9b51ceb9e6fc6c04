/*
 * Gives each test its own folder under the temporary directory, runs the command line inside the
 * test process and reads back what a run wrote. RunGame puts the folder in front of the test's
 * arguments and goes through Run, which gathers the exit code and both streams. A trace written
 * into the folder can then be parsed with ReadTrace and narrowed with OfKind. The folder goes with
 * the fixture, so its files must be read before the test ends.
 */
#include "AppTest.h"

#include "app/CommandLine.h"
#include "app/demo/BuiltInScenes.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

std::vector<std::string> CommandResult::ErrLines() const {
  std::vector<std::string> lines;
  std::istringstream in(err);
  // A final line end adds no empty entry: "a\nb\n" gives two lines, and empty text gives none.
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

AppTest::AppTest() {
  // ctest runs tests as parallel processes: the pid and a counter keep the folders apart.
  static std::atomic<int> counter{0};
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterized tests have '/' in their names, which would otherwise nest folders:
  // Flags/BadRunArguments becomes Flags_BadRunArguments.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  m_Folder =
      std::filesystem::path(testing::TempDir()) /
      ("firstaid_app_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // A process id can come round again, so a folder left by an earlier run is emptied first.
  std::filesystem::remove_all(m_Folder);
  std::filesystem::create_directories(m_Folder);
}

AppTest::~AppTest() {
  // With an error code the removal does not throw on a file system error, which would end the
  // process from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_Folder, ec);
}

CommandResult AppTest::Run(const std::vector<std::string>& args, Scenes scenes) {
  // The first entry stands for the program's name. The others point into args, which outlives the
  // call.
  std::vector<const char*> argv{"firstaid"};
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  std::ostringstream out, err;
  CommandResult result;
  const app::SceneSource demoScenes = [](std::string&) {
    return std::optional<engine::BuildList>(demo::BuiltInScenes());
  };
  result.code = app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err,
                                    scenes == Scenes::Demo ? demoScenes : app::GameSceneSource);
  result.out = out.str();
  result.err = err.str();
  return result;
}

CommandResult AppTest::RunGame(const std::vector<std::string>& args, Scenes scenes) const {
  std::vector<std::string> full{"run", "--data-dir", m_Folder.string()};
  full.insert(full.end(), args.begin(), args.end());
  return Run(full, scenes);
}

std::string AppTest::WriteFile(const std::string& name, const std::string& text) const {
  const std::filesystem::path path = m_Folder / name;
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

std::vector<nlohmann::json> AppTest::ReadTrace(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "no trace at " << path;
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  // A trace cut short at exit would end inside a line.
  EXPECT_TRUE(text.empty() || text.back() == '\n') << "the trace does not end with a full line";

  std::vector<nlohmann::json> lines;
  std::istringstream lineStream(text);
  for (std::string line; std::getline(lineStream, line);) {
    // With exceptions off, a malformed line parses to a discarded value, which is not an object:
    // the test fails but the remaining lines are still read.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(json.is_object()) << "not a JSON object: " << line;
    if (json.is_object()) lines.push_back(json);
  }
  return lines;
}

std::vector<nlohmann::json> AppTest::OfKind(const std::vector<nlohmann::json>& lines,
                                            const std::string& kind) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& line : lines) {
    // A line without a kind counts as having an empty one instead of throwing.
    if (line.value("kind", "") == kind) found.push_back(line);
  }
  return found;
}
