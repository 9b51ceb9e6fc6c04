/*
 * Keeps one process-wide map from sound name to length in seconds, with a default for unknown
 * names.
 */
#include "engine/anim/SoundTable.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, float, std::less<>>& Lengths() {
  // Built on first use, so registering during static initialisation works too; no lock guards the
  // map afterwards.
  static std::map<std::string, float, std::less<>> lengths;
  return lengths;
}

}  // namespace

void SoundTable::Register(std::string_view sound, float seconds) {
  Lengths().insert_or_assign(std::string(sound), std::max(0.f, seconds));
}

float SoundTable::Seconds(std::string_view sound) {
  const auto& lengths = Lengths();
  const auto found = lengths.find(sound);
  return found == lengths.end() ? kDefaultSeconds : found->second;
}

void SoundTable::Clear() {
  Lengths().clear();
}

}  // namespace engine
