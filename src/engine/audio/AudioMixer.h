// Adds up the sounds that are playing into one mono float stream. Knows nothing of devices, so
// it runs the same in tests as behind the sound card; it never allocates.
//
//   call               what it does
//   Play(samples, v)   starts samples at volume v (clamped to 0..1) on a free voice; when all
//                      kVoiceCount voices are busy, the one started longest ago is cut off
//   Mix(out, n)        writes the next n frames and moves every voice on by n; a voice frees
//                      itself once its last sample has been written
//   mute               Mix writes silence but voices still move on, so sounds end on time
//   StopAll()          frees every voice
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class AudioMixer {
 public:
  static constexpr int kVoiceCount = 16;

  float masterVolume = 1.f;  // 0 to 1, applied after the voices are summed; clamped in Mix
  bool mute = false;

  // `samples` are not copied: they must outlive the voice (the SoundBank's do).
  void Play(std::span<const float> samples, float volume);
  void StopAll();
  int ActiveVoices() const;

  // Writes (not adds) `frames` mono samples to `out`, each clamped to [-1, 1].
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::span<const float> samples;  // empty when the voice is free
    std::size_t position = 0;
    float volume = 0.f;
    std::uint64_t started = 0;  // order of Play calls, to find the oldest
  };

  std::array<Voice, kVoiceCount> m_Voices{};
  std::uint64_t m_PlayCount = 0;
};

}  // namespace engine
