// How loud each group of sounds plays, and whether it plays at all: one setting for the whole
// game, like a device's volume, not a property of a scene. The settings screen writes it; every
// AudioSource reads it when it starts a sound, and the mixer when it mixes, so a change is heard
// at once, by sounds already playing too (the music).
//
// A muted group still "plays": its sounds are started, traced (with muted) and end on time, but
// nothing of them is heard, so muting never changes what the game does.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

enum class SoundGroup { Effects, Music };
inline constexpr int kSoundGroupCount = 2;

class SoundSettings {
 public:
  static bool Muted(SoundGroup group) { return s_Muted[Index(group)]; }
  static void SetMuted(SoundGroup group, bool muted) { s_Muted[Index(group)] = muted; }

  // 0 to 1; what the group's sounds are multiplied by. Out-of-range or NaN values are clamped
  // (NaN reads as 0).
  static float Volume(SoundGroup group) { return s_Volume[Index(group)]; }
  static void SetVolume(SoundGroup group, float volume) {
    s_Volume[Index(group)] = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  }

  // The music held down under something else (the pause panel): heard at kDuckedMusic of its
  // volume while set.
  static constexpr float kDuckedMusic = 0.3f;
  static bool MusicDucked() { return s_MusicDucked; }
  static void SetMusicDucked(bool ducked) { s_MusicDucked = ducked; }

  // What a group's sound is heard at: 0 when muted, less when ducked.
  static float Heard(SoundGroup group) {
    if (Muted(group)) return 0.f;
    const float duck = group == SoundGroup::Music && s_MusicDucked ? kDuckedMusic : 1.f;
    return Volume(group) * duck;
  }

  // Everything on, at full volume: for tests and tools that run many games in one process.
  static void Reset() {
    s_Muted = {};
    s_Volume = {1.f, 1.f};
    s_MusicDucked = false;
  }

 private:
  static constexpr int Index(SoundGroup group) { return static_cast<int>(group); }

  static inline std::array<bool, kSoundGroupCount> s_Muted{};
  static inline std::array<float, kSoundGroupCount> s_Volume{1.f, 1.f};
  static inline bool s_MusicDucked = false;
};

}  // namespace engine
