// The installed game's start, as a player's shell runs it: without a font for its text, or
// without its assets, it says so in one line and stops, rather than playing with every label
// invisible or reaching into the tree it was built in.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// Each way the game cannot start is one line naming what is missing and exit 2, for `run` and
// `play` alike, before any window opens or any file is written.
TEST(StartUp, WithoutItsFontOrItsAssetsTheGameStopsWithOneClearLine) {
  const testing_support::TempFolder folder;
  // A font configuration that knows no fonts at all: the system's lookup finds nothing.
  folder.Write("fonts.conf",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
               "<fontconfig></fontconfig>\n");
  const std::string noFonts = "FONTCONFIG_FILE='" + (folder.Path() / "fonts.conf").string() + "' ";
  // The game copied alone into a folder of its own: no assets beside it, and none in a
  // share/firstaid beside that. It must not find the ones of the tree it was built in.
  const std::filesystem::path lone = folder.Path() / "bin" / "firstaid";
  std::filesystem::create_directories(lone.parent_path());
  std::filesystem::copy_file(FIRSTAID_EXE, lone);
  const std::string data = (folder.Path() / "data").string();

  struct Case {
    std::string command;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {noFonts + "'" FIRSTAID_EXE "' run --frames 1",
       {"no font for the game's text", "install fonts-dejavu-core"}},
      {noFonts + "SDL_VIDEODRIVER=offscreen '" FIRSTAID_EXE "' play --seconds 1",
       {"firstaid play:", "no font for the game's text"}},
      {"'" + lone.string() + "' run --frames 1",
       {"the game's assets are in none of", (lone.parent_path() / "assets").string(),
        (folder.Path() / "share/firstaid/assets").string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const auto [code, output] = RunShell(c.command + " --data-dir '" + data + "'");
    EXPECT_EQ(code, 2) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    for (const std::string& words : c.said)
      EXPECT_NE(output.find(words), std::string::npos) << output;
  }
  EXPECT_FALSE(std::filesystem::exists(data)) << "nothing is written before the start is refused";
}

// A headless run opens no window and plays no sound, so it loads neither SDL (and the window
// systems and sound servers below it) nor fontconfig while the packaged font is where it belongs.
TEST(StartUp, AHeadlessRunLoadsNoWindowSoundOrFontLibrary) {
  const testing_support::TempFolder folder;
  const std::string data = (folder.Path() / "data").string();
  // The dynamic loader names every library it loads, linked or opened later.
  const auto [code, output] =
      RunShell("LD_DEBUG=files '" FIRSTAID_EXE "' run --frames 1 --data-dir '" + data + "'");
  ASSERT_EQ(code, 0) << output;
  ASSERT_NE(output.find("libstdc++"), std::string::npos) << "the loader said nothing: " << output;
  for (const char* library :
       {"libSDL2", "libX11", "libwayland", "libpulse", "libasound", "libfontconfig"}) {
    EXPECT_EQ(output.find(library), std::string::npos) << library << " was loaded";
  }
}

}  // namespace
