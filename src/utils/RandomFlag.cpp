/*
 * Gathers the sheet's matching sprite names into a shared list once, then draws from it by index.
 */
#include "utils/RandomFlag.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteSheet.h"

std::vector<std::string> RandomFlag::_flags;
bool RandomFlag::s_Loaded = false;

const std::vector<std::string>& RandomFlag::Flags() {
  if (!s_Loaded) {
    const std::string prefix = FlagFolder + "/";
    for (std::string_view name : engine::SpriteSheet::Names()) {
      // The slash in the prefix keeps out names that merely begin alike, such as "flagship".
      if (name.starts_with(prefix)) _flags.emplace_back(name);
    }
    // Set even when nothing matched, so an empty result is kept and a later change of FlagFolder
    // has no effect.
    s_Loaded = true;
  }
  return _flags;
}

std::string RandomFlag::Get() {
  const std::vector<std::string>& flags = Flags();
  if (flags.empty()) {
    engine::Log::Error("No flag sprite found in the folder \"" + FlagFolder + "\"");
    return {};
  }
  return flags[static_cast<std::size_t>(
      engine::Random::Shared().Range(0, static_cast<int>(flags.size())))];
}
