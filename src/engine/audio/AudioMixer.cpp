#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);
// The most a voice's gain moves in one sample while it glides to a new setting.
constexpr float kGlideStep = 1.f / (AudioMixer::kGlideSeconds * kRate);

// 0 to 1; NaN counts as 0 (std::clamp would pass it through and poison the whole mix).
float UnitVolume(float v) {
  return v > 0.f ? std::min(v, 1.f) : 0.f;
}

// The limiter's curve: itself up to the knee, then a tanh that meets it with the same slope and
// approaches the ceiling without reaching it.
float Bend(float level) {
  constexpr float kRoom = AudioMixer::kCeiling - AudioMixer::kKnee;
  if (level <= AudioMixer::kKnee) return level;
  return AudioMixer::kKnee + kRoom * std::tanh((level - AudioMixer::kKnee) / kRoom);
}

}  // namespace

void AudioMixer::Play(std::span<const float> samples, float volume, SoundGroup group, bool loop,
                      const void* source) {
  if (samples.empty()) return;
  Voice* chosen = nullptr;
  for (Voice& voice : m_Voices) {
    if (voice.samples.empty()) {
      chosen = &voice;
      break;
    }
    // The music goes on over a burst of effects: a one-shot gives way before any loop.
    const bool older = chosen && voice.loop == chosen->loop && voice.started < chosen->started;
    if (!chosen || older || (chosen->loop && !voice.loop)) chosen = &voice;
  }
  const float unit = UnitVolume(volume);
  Voice voice;
  voice.samples = samples;
  voice.volume = unit;
  voice.gain = unit * SoundSettings::Heard(group);  // a new voice starts where it should be
  voice.group = group;
  voice.loop = loop;
  voice.source = source;
  voice.started = ++m_PlayCount;
  *chosen = voice;
}

void AudioMixer::Stop(const void* source) {
  if (!source) return;
  for (Voice& voice : m_Voices) {
    if (voice.source == source) voice.stopping = true;
  }
}

void AudioMixer::StopAll() {
  for (Voice& voice : m_Voices)
    voice.stopping = true;
}

void AudioMixer::Clear() {
  m_Voices = {};
  m_Envelope = 0.f;
  m_Hold = 0;
}

int AudioMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(),
                                        [](const Voice& v) { return !v.samples.empty(); }));
}

int AudioMixer::ActiveOneShots() const {
  return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) {
    return !v.samples.empty() && !v.loop;
  }));
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t n = static_cast<std::size_t>(frames);
  std::fill(out, out + n, 0.f);
  std::array<float, kSoundGroupCount> heard{};
  for (int g = 0; g < kSoundGroupCount; ++g)
    heard[static_cast<std::size_t>(g)] = SoundSettings::Heard(static_cast<SoundGroup>(g));

  for (Voice& voice : m_Voices) {
    if (voice.samples.empty()) continue;
    const float target =
        voice.stopping ? 0.f : voice.volume * heard[static_cast<std::size_t>(voice.group)];
    if (voice.stopping && voice.gain == 0.f) {
      voice = Voice{};
      continue;
    }
    const std::size_t length = voice.samples.size();
    std::size_t i = 0;
    while (i < n) {
      const std::size_t count = std::min(n - i, length - voice.position);
      const float* from = voice.samples.data() + voice.position;
      if (voice.gain == target) {
        if (target > 0.f) {
          for (std::size_t k = 0; k < count; ++k)
            out[i + k] += from[k] * target;
        }
      } else {
        for (std::size_t k = 0; k < count; ++k) {
          voice.gain = voice.gain < target ? std::min(target, voice.gain + kGlideStep)
                                           : std::max(target, voice.gain - kGlideStep);
          out[i + k] += from[k] * voice.gain;
        }
      }
      i += count;
      voice.position += count;
      if (voice.stopping && voice.gain == 0.f) {
        voice = Voice{};
        break;
      }
      if (voice.position < length) continue;
      if (!voice.loop) {
        voice = Voice{};
        break;
      }
      voice.position = 0;
    }
  }
  Limit(out, n);
}

void AudioMixer::Limit(float* out, std::size_t frames) {
  static const float kRelease = std::exp(-1.f / (kReleaseSeconds * kRate));
  constexpr int kHoldFrames = static_cast<int>(kHoldSeconds * kRate);
  for (std::size_t i = 0; i < frames; ++i) {
    const float level = std::abs(out[i]);
    // Instant attack: the envelope is never below the sample it scales, so the bent sample stays
    // under Bend(envelope), which is under the ceiling. Held over a whole period of the lowest
    // notes before it lets go, so a steady loud tone gets one steady gain, not a dent per peak.
    if (level >= m_Envelope) {
      m_Envelope = level;
      m_Hold = kHoldFrames;
    } else if (m_Hold > 0) {
      --m_Hold;
    } else {
      m_Envelope = std::max(level, m_Envelope * kRelease);
    }
    if (m_Envelope > kKnee) out[i] *= Bend(m_Envelope) / m_Envelope;
  }
}

}  // namespace engine
