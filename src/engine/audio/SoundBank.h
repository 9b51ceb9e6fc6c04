// The game's sounds, synthesised in code: mono float PCM at kSampleRate, deterministic (no clock,
// no random device). Every one-shot has a short fade in and out so nothing clicks at its edges;
// the music is written so that its end runs on into its start, so it loops without a seam.
//
// Synthesis is lazy: a sound is made the first time Find asks for it, so a run that plays nothing
// (headless, or a window without a sound device) synthesises nothing. Every length is known up
// front, without synthesis, for the SoundTable.
#pragma once

#include <array>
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
  // The loudest sample of every effect: headroom so a few voices together rarely reach the
  // mixer's limiter.
  static constexpr float kPeak = 0.7f;
  // The music's loudest sample: it sits under the effects, never over them.
  static constexpr float kMusicPeak = 0.3f;

  // Every name the bank holds, in the order Names() gives them.
  static constexpr std::array<std::string_view, 16> kNames = {
      "tap",  "heartbeat", "miss",   "breath_in", "breath_out", "warning", "door", "grab",
      "drop", "check",     "wakeup", "success",   "fail",       "coins",   "star", "music"};

  // Makes nothing yet: only the names and lengths.
  SoundBank();

  // The sound, synthesised on the first call for its name (that call allocates, later ones do
  // not); null for a name the bank does not hold.
  const Sound* Find(std::string_view name);
  bool Holds(std::string_view name) const;
  // The sound's length in seconds without synthesising it; 0 for a name the bank does not hold.
  float Seconds(std::string_view name) const;
  // How many sounds have been synthesised so far.
  int SynthesisedCount() const;

  // Tells the SoundTable how long each sound lasts, so AudioSource::IsPlaying agrees with the ear.
  // Synthesises nothing.
  void RegisterLengths() const;

 private:
  // The name's place in kNames, or -1.
  static int Index(std::string_view name);

  std::vector<Sound> m_Sounds;  // one per name of kNames; samples empty until synthesised
};

}  // namespace engine
