// The game's sounds, synthesised in code at start-up: mono float PCM at kSampleRate, deterministic
// (no clock, no random device), each with a short fade in and out so nothing clicks at its edges.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sound {
  std::string name;
  std::vector<float> samples;  // mono, -1 to 1, at SoundBank::kSampleRate

  std::span<const float> Samples() const { return samples; }
  float Seconds() const;
};

class SoundBank {
 public:
  static constexpr int kSampleRate = 48000;  // Hz
  // The loudest sample of every sound: headroom so a few voices together rarely clamp.
  static constexpr float kPeak = 0.7f;

  // Synthesises "tap", "pulse", "success", "star" and "coins".
  SoundBank();

  // Null for a name the bank does not hold. No allocation: safe to call every frame.
  const Sound* Find(std::string_view name) const;
  const std::vector<Sound>& Sounds() const { return m_Sounds; }

  // Tells the SoundTable how long each sound lasts, so AudioSource::IsPlaying agrees with the ear.
  void RegisterLengths() const;

 private:
  std::vector<Sound> m_Sounds;
};

}  // namespace engine
