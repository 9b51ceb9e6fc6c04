// How long each sound lasts, by name, so that AudioSource::IsPlaying can answer before there is a
// mixer to ask. Process-wide; a sound that is not registered lasts kDefaultSeconds.
#pragma once

#include <string_view>

namespace engine {

class SoundTable {
 public:
  static constexpr float kDefaultSeconds = 0.5f;

  // Registers or replaces a sound's length in seconds; a negative length counts as 0.
  static void Register(std::string_view sound, float seconds);
  static float Seconds(std::string_view sound);
  static void Clear();
};

}  // namespace engine
