#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "engine/anim/SoundTable.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(SoundBank::kSampleRate);

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.f);
}

// Adds a decaying sine partial starting at `at` seconds. `decay` is the time constant in seconds;
// `sweep` multiplies the frequency over each time constant (below 1 falls, as a thump does).
void AddPartial(std::vector<float>& out, float at, float hz, float amplitude, float decay,
                float sweep = 1.f) {
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  float phase = 0.f;
  for (std::size_t i = start; i < out.size(); ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    const float envelope = std::exp(-t / decay);
    if (envelope < 1e-4f) break;
    out[i] += amplitude * envelope * std::sin(phase);
    phase += kTwoPi * hz * std::pow(sweep, t / decay) / kRate;
    if (phase > kTwoPi) phase -= kTwoPi;
  }
}

// Adds a burst of noise from a fixed-seed generator (the same bytes on every run and machine).
void AddNoise(std::vector<float>& out, float at, float amplitude, float decay) {
  std::uint32_t state = 0x2545F491u;
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = start; i < out.size(); ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    const float envelope = std::exp(-t / decay);
    if (envelope < 1e-4f) break;
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
    out[i] += amplitude * envelope * white;
  }
}

// Linear fades of 2 ms in and 5 ms out, then scales the peak to kPeak: every sound starts and ends
// at 0 and none can clip alone, whatever the partials above add up to.
Sound Finish(std::string name, std::vector<float> samples) {
  const std::size_t fadeIn = static_cast<std::size_t>(0.002f * kRate);
  const std::size_t fadeOut = static_cast<std::size_t>(0.005f * kRate);
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    float gain = 1.f;
    if (i < fadeIn) gain = static_cast<float>(i) / static_cast<float>(fadeIn);
    if (n - 1 - i < fadeOut) {
      gain = std::min(gain, static_cast<float>(n - 1 - i) / static_cast<float>(fadeOut));
    }
    samples[i] *= gain;
  }
  float peak = 0.f;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  if (peak > 0.f) {
    for (float& s : samples)
      s *= SoundBank::kPeak / peak;
  }
  return Sound{std::move(name), std::move(samples)};
}

Sound Tap() {
  auto s = Silence(0.03f);
  AddNoise(s, 0.f, 0.5f, 0.002f);
  AddPartial(s, 0.f, 2200.f, 0.6f, 0.004f);
  return Finish("tap", std::move(s));
}

// A heartbeat: "lub" then a softer "dub", low sines that fall in pitch.
Sound Pulse() {
  auto s = Silence(0.4f);
  AddPartial(s, 0.f, 70.f, 1.f, 0.05f, 0.8f);
  AddPartial(s, 0.f, 140.f, 0.25f, 0.025f, 0.8f);
  AddPartial(s, 0.16f, 60.f, 0.7f, 0.045f, 0.8f);
  return Finish("pulse", std::move(s));
}

// A major triad rising, C5 E5 G5, the last note left to ring.
Sound Success() {
  auto s = Silence(0.75f);
  const float notes[] = {523.25f, 659.26f, 783.99f};
  for (int i = 0; i < 3; ++i) {
    const float at = 0.11f * static_cast<float>(i);
    const float decay = i == 2 ? 0.18f : 0.09f;
    AddPartial(s, at, notes[i], 1.f, decay);
    AddPartial(s, at, notes[i] * 2.f, 0.3f, decay * 0.5f);
  }
  return Finish("success", std::move(s));
}

// A bright ping: a high fundamental with an inharmonic shimmer above it.
Sound Star() {
  auto s = Silence(0.45f);
  AddPartial(s, 0.f, 1760.f, 1.f, 0.09f);
  AddPartial(s, 0.f, 2637.f, 0.5f, 0.06f);
  AddPartial(s, 0.f, 4186.f, 0.25f, 0.03f);
  return Finish("star", std::move(s));
}

// Four quick metallic ticks: inharmonic partials that die in a few milliseconds, each a bit higher.
Sound Coins() {
  auto s = Silence(0.3f);
  for (int i = 0; i < 4; ++i) {
    const float at = 0.055f * static_cast<float>(i);
    const float lift = 1.f + 0.06f * static_cast<float>(i);
    AddPartial(s, at, 3150.f * lift, 1.f, 0.012f);
    AddPartial(s, at, 4730.f * lift, 0.6f, 0.009f);
    AddPartial(s, at, 6120.f * lift, 0.4f, 0.006f);
  }
  return Finish("coins", std::move(s));
}

}  // namespace

float Sound::Seconds() const {
  return static_cast<float>(samples.size()) / kRate;
}

SoundBank::SoundBank() {
  m_Sounds.push_back(Tap());
  m_Sounds.push_back(Pulse());
  m_Sounds.push_back(Success());
  m_Sounds.push_back(Star());
  m_Sounds.push_back(Coins());
}

const Sound* SoundBank::Find(std::string_view name) const {
  for (const Sound& sound : m_Sounds) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

void SoundBank::RegisterLengths() const {
  for (const Sound& sound : m_Sounds)
    SoundTable::Register(sound.name, sound.Seconds());
}

}  // namespace engine
