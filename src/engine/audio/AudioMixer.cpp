#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {
namespace {

// 0 to 1; NaN counts as 0 (std::clamp would pass it through and poison the whole mix).
float UnitVolume(float v) {
  return v > 0.f ? std::min(v, 1.f) : 0.f;
}

}  // namespace

void AudioMixer::Play(std::span<const float> samples, float volume) {
  if (samples.empty()) return;
  Voice* chosen = nullptr;
  for (Voice& voice : m_Voices) {
    if (voice.samples.empty()) {
      chosen = &voice;
      break;
    }
    if (!chosen || voice.started < chosen->started) chosen = &voice;
  }
  *chosen = Voice{samples, 0, UnitVolume(volume), ++m_PlayCount};
}

void AudioMixer::StopAll() {
  for (Voice& voice : m_Voices)
    voice = Voice{};
}

int AudioMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(),
                                        [](const Voice& v) { return !v.samples.empty(); }));
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t n = static_cast<std::size_t>(frames);
  std::fill(out, out + n, 0.f);
  for (Voice& voice : m_Voices) {
    if (voice.samples.empty()) continue;
    const std::size_t count = std::min(n, voice.samples.size() - voice.position);
    if (!mute) {
      const float* from = voice.samples.data() + voice.position;
      for (std::size_t i = 0; i < count; ++i)
        out[i] += from[i] * voice.volume;
    }
    voice.position += count;
    if (voice.position >= voice.samples.size()) voice = Voice{};
  }
  const float master = mute ? 0.f : UnitVolume(masterVolume);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = std::clamp(out[i] * master, -1.f, 1.f);
}

}  // namespace engine
