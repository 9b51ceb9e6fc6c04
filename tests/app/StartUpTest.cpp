// The installed game's start, as a player's shell runs it: without a font for its text it says so
// in one line and stops, rather than playing with every label invisible.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempFolder.h"

namespace {

// The command's exit status and what it wrote to stdout and stderr.
std::pair<int, std::string> RunShell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    output += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(StartUp, WithNoFontAvailableTheGameStopsWithOneClearLine) {
  const testing_support::TempFolder folder;
  // A font configuration that knows no fonts at all: the system's lookup finds nothing.
  folder.Write("fonts.conf",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig></fontconfig>\n");
  const std::string data = (folder.Path() / "data").string();
  const auto [code, output] =
      RunShell("FONTCONFIG_FILE='" + (folder.Path() / "fonts.conf").string() +
               "' '" FIRSTAID_EXE "' run --frames 1 --data-dir '" + data + "'");
  EXPECT_EQ(code, 2) << output;
  EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
  EXPECT_NE(output.find("no font for the game's text"), std::string::npos) << output;
  EXPECT_NE(output.find("fonts-dejavu-core"), std::string::npos) << output;
}

}  // namespace
