// Where the UI font is found: the shipped file first, then the system's packaged file by path,
// then fontconfig, so that the game still has text when any earlier place is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/FontLookup.h"
#include "support/TempFolder.h"

namespace {

using engine::FindUiFont;
namespace fs = std::filesystem;

TEST(FontLookup, EachPlaceIsUsedWhenTheOnesBeforeItAreMissing) {
  const testing_support::TempFolder folder;
  fs::create_directories(folder.Path() / "shipped" / "fonts");
  folder.Write("shipped/fonts/UiFont.ttf", "font");
  fs::create_directories(folder.Path() / "bare");
  folder.Write("system.ttf", "font");
  const fs::path shipped = folder.Path() / "shipped";
  const fs::path bare = folder.Path() / "bare";
  const fs::path system = folder.Path() / "system.ttf";
  const fs::path missing = folder.Path() / "missing.ttf";

  struct Case {
    const char* what;
    fs::path assets;
    std::vector<fs::path> systemFonts;
    fs::path expected;  // empty: fontconfig's answer
  };
  const Case cases[] = {
      {"the shipped font wins", shipped, {system}, shipped / "fonts" / "UiFont.ttf"},
      {"no shipped font: the first system file there", bare, {missing, system}, system},
      {"no assets folder given", {}, {system}, system},
      {"neither: fontconfig", bare, {missing}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const std::string found = FindUiFont(c.assets, c.systemFonts, error);
    EXPECT_TRUE(error.empty()) << error;
    if (!c.expected.empty()) {
      EXPECT_EQ(found, c.expected.string());
    } else {
      // The machine has fonts-dejavu-core (scripts/bootstrap.sh), which fontconfig knows.
      EXPECT_TRUE(fs::is_regular_file(found)) << found;
      EXPECT_NE(found.find("DejaVu"), std::string::npos) << found;
    }
  }
}

TEST(FontLookup, TheDefaultFindsTheSystemFontWithoutAShippedOne) {
  const testing_support::TempFolder assets;
  std::string error;
  const std::string found = FindUiFont(assets.Path(), error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_TRUE(fs::is_regular_file(found)) << found;
}

}  // namespace
