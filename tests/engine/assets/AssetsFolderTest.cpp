// Where an executable finds the game's assets: beside itself, else the installed data folder
// seen from <prefix>/bin; never anywhere the build happened to be.
#include "engine/assets/AssetsFolder.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(AssetsFolder, BesideTheExecutableThenTheInstalledDataFolder) {
  struct Case {
    const char* name;
    bool beside;     // <prefix>/bin/assets/levels
    bool installed;  // <prefix>/share/firstaid/assets/levels
    const char* expected;
  };
  const Case cases[] = {
      {"beside", true, false, "bin/assets"},
      {"installed", false, true, "share/firstaid/assets"},
      {"beside wins", true, true, "bin/assets"},
      {"neither", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempFolder prefix;
    const std::filesystem::path bin = prefix.Path() / "bin";
    std::filesystem::create_directories(bin);
    if (c.beside) std::filesystem::create_directories(bin / "assets/levels");
    if (c.installed)
      std::filesystem::create_directories(prefix.Path() / "share/firstaid/assets/levels");
    // A folder named assets without the game's files in it is not the game's.
    std::filesystem::create_directories(prefix.Path() / "share/firstaid/assets");
    const std::filesystem::path found = FindAssetsFolder(bin);
    EXPECT_EQ(found, *c.expected ? prefix.Path() / c.expected : std::filesystem::path());
  }
}

TEST(AssetsFolder, NotFoundNamesEveryFolderLookedAt) {
  const std::string text = AssetsFolderNotFound("/opt/fa/bin");
  EXPECT_NE(text.find("/opt/fa/bin/assets"), std::string::npos) << text;
  EXPECT_NE(text.find("/opt/fa/share/firstaid/assets"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
