// Where the store lives: the flag, else the XDG data folder, else the one under $HOME.
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataFolder, FlagThenXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> flag;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"flag wins", "saves/run1", "/xdg", "/home/ann", "saves/run1"},
      {"xdg", std::nullopt, "/xdg", "/home/ann", "/xdg/firstaid"},
      {"home", std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/firstaid"},
      {"empty xdg is unset", std::nullopt, "", "/home/ann", "/home/ann/.local/share/firstaid"},
      {"relative xdg is ignored", std::nullopt, "xdg", "/home/ann",
       "/home/ann/.local/share/firstaid"},
      {"nothing usable", std::nullopt, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveDataFolder(c.flag, c.xdg, c.home), c.expected);
  }
}

TEST(DataFolder, ReadsTheEnvironment) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved =
      oldXdg != nullptr ? std::optional<std::string>(oldXdg) : std::nullopt;
  setenv("XDG_DATA_HOME", "/from/env", 1);
  EXPECT_EQ(ResolveDataFolder(std::nullopt), "/from/env/firstaid");
  if (saved.has_value()) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace engine
