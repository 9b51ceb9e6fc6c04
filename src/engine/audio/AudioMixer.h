// Adds up the sounds that are playing into one mono float stream. Knows nothing of devices, so
// it runs the same in tests as behind the sound card; it never allocates.
//
//   call                  what it does
//   Play(samples, v, g)   starts samples at volume v (clamped to 0..1) in group g on a free voice;
//                         when all kVoiceCount are busy, the oldest one-shot is cut off (a loop
//                         only when every voice loops)
//   ... loop, source      a looping voice goes round until Stop(source)
//   Mix(out, n)           writes the next n frames and moves every voice on by n; a one-shot
//                         frees itself once its last sample has been written
//   Stop(source)          fades out every voice that source started, over kGlideSeconds (so a
//                         loop stopped mid-wave does not click), then frees it
//   StopAll()             the same for every voice
//   Clear()               frees every voice at once (the device is gone)
//
// Each voice is heard at volume x SoundSettings::Heard(group), read at every Mix, so a mute, a
// volume or a duck reaches the sounds already playing at once; the change glides over kGlideSeconds
// so that it does not click. The sum goes through a limiter that never lets it pass 1: below
// kKnee it is untouched, above, a gain that follows the loudest recent sample bends it softly
// under kCeiling, holds for kHoldSeconds and lets go over kReleaseSeconds. A muted voice still
// moves on, so sounds end on time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/SoundSettings.h"

namespace engine {

class AudioMixer {
 public:
  static constexpr int kVoiceCount = 16;
  static constexpr float kKnee = 0.8f;            // the limiter leaves quieter sums alone
  static constexpr float kCeiling = 0.98f;        // and keeps louder ones under this
  static constexpr float kHoldSeconds = 0.025f;   // the limiter holds its gain this long
  static constexpr float kReleaseSeconds = 0.1f;  // then lets go with this time constant
  static constexpr float kGlideSeconds = 0.005f;  // a settings change reaches full effect this late

  // `samples` are not copied: they must outlive the voice (the SoundBank's do). `source` only
  // identifies the voice for Stop; null starts one that only ends by itself or StopAll.
  void Play(std::span<const float> samples, float volume, SoundGroup group = SoundGroup::Effects,
            bool loop = false, const void* source = nullptr);
  void Stop(const void* source);
  void StopAll();
  void Clear();
  int ActiveVoices() const;
  // Voices that are not looping: what is left to hear of the one-shots.
  int ActiveOneShots() const;

  // Writes (not adds) `frames` mono samples to `out`, each within (-1, 1).
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::span<const float> samples;  // empty when the voice is free
    std::size_t position = 0;
    float volume = 0.f;
    float gain = 0.f;  // what it is heard at now: volume x Heard(group), gliding after changes
    SoundGroup group = SoundGroup::Effects;
    bool loop = false;
    bool stopping = false;  // gliding to 0, then freed
    const void* source = nullptr;
    std::uint64_t started = 0;  // order of Play calls, to find the oldest
  };

  void Limit(float* out, std::size_t frames);

  std::array<Voice, kVoiceCount> m_Voices{};
  std::uint64_t m_PlayCount = 0;
  float m_Envelope = 0.f;  // the limiter's memory of the loudest recent sample
  int m_Hold = 0;          // frames before the envelope may fall again
};

}  // namespace engine
