// Where the store lives: the flag, else the XDG data folder, else the system's preference folder.
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataFolder, FlagThenXdgThenPreferenceFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> flag;
    const char* xdg;
    std::filesystem::path preference;  // what the system gives; empty: nothing
    std::filesystem::path expected;
    bool asksSystem;
  };
  const Case cases[] = {
      {"flag wins", "saves/run1", "/xdg", "/pref/firstaid", "saves/run1", false},
      {"xdg", std::nullopt, "/xdg", "/pref/firstaid", "/xdg/firstaid", false},
      {"system", std::nullopt, nullptr, "/pref/firstaid", "/pref/firstaid", true},
      {"empty xdg is unset", std::nullopt, "", "/pref/firstaid", "/pref/firstaid", true},
      {"relative xdg is ignored", std::nullopt, "xdg", "/pref/firstaid", "/pref/firstaid", true},
      {"nothing usable", std::nullopt, nullptr, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system makes the folder it is asked for: it must be asked only when it is the answer.
    bool asked = false;
    const auto system = [&] {
      asked = true;
      return c.preference;
    };
    EXPECT_EQ(ResolveDataFolder(c.flag, c.xdg, system), c.expected);
    EXPECT_EQ(asked, c.asksSystem);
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
