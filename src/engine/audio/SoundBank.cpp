#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/anim/SoundTable.h"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = SoundBank::kSampleRate;
// Below this an envelope is inaudible (-60 dB) and its partial stops.
constexpr double kQuiet = 1e-3;

std::size_t Frames(float seconds) {
  return static_cast<std::size_t>(static_cast<double>(seconds) * kRate);
}

// The samples being written. A looping track wraps whatever runs past its end into its start, so
// the last notes' tails ring on over the first ones, as they would if the piece went round.
struct Track {
  std::vector<float>& out;
  bool wrap;

  // The sample `start + i` frames in, or null past the end of a track that does not wrap.
  float* At(std::size_t start, std::size_t i) const {
    if (i >= out.size()) return nullptr;  // never more than once round
    const std::size_t at = start + i;
    if (at < out.size()) return &out[at];
    return wrap ? &out[at - out.size()] : nullptr;
  }
};

struct Tone {
  double hz;
  double amplitude = 1.0;
  double attack = 0.002;  // seconds of linear rise
  double decay = 0.1;     // seconds: the time constant of the exponential fall after the rise
  double sweep = 1.0;     // the frequency is multiplied by this over each time constant
  // Seconds after which the partial fades out over kStopFade, for long notes whose fall would
  // otherwise take most of a track to become inaudible; 0 lets it fall all the way.
  double stop = 0.0;
};

constexpr double kStopFade = 0.08;  // seconds

// Adds a sine partial starting at `at` seconds: a rise, then an exponential fall. A steady pitch
// turns a rotation (no sine per sample), a swept one accumulates its phase.
void Add(const Track& track, double at, const Tone& tone) {
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  const double rise = std::max(1.0, tone.attack * kRate);
  const double fall = std::exp(-1.0 / (tone.decay * kRate));
  const double bend = std::pow(tone.sweep, 1.0 / (tone.decay * kRate));
  double envelope = 1.0;
  double hz = tone.hz;
  double phase = 0.0;
  double x = 1.0;  // cos and sin of the phase, for a steady pitch
  double y = 0.0;
  const double c = std::cos(kTwoPi * tone.hz / kRate);
  const double s = std::sin(kTwoPi * tone.hz / kRate);
  const double stop = tone.stop > 0.0 ? tone.stop * kRate : std::numeric_limits<double>::max();
  const double fade = kStopFade * kRate;
  for (std::size_t i = 0;; ++i) {
    float* sample = track.At(start, i);
    if (!sample || static_cast<double>(i) >= stop + fade) break;
    double gain = static_cast<double>(i) < rise ? static_cast<double>(i) / rise : envelope;
    if (static_cast<double>(i) > stop) gain *= 1.0 - (static_cast<double>(i) - stop) / fade;
    if (static_cast<double>(i) >= rise) {
      envelope *= fall;
      if (envelope < kQuiet) break;
    }
    double wave = 0.0;
    if (tone.sweep == 1.0) {
      wave = y;
      const double nx = x * c - y * s;
      y = x * s + y * c;
      x = nx;
    } else {
      wave = std::sin(phase);
      phase += kTwoPi * hz / kRate;
      if (phase > kTwoPi) phase -= kTwoPi;
      hz *= bend;
    }
    *sample += static_cast<float>(tone.amplitude * gain * wave);
  }
}

struct Noise {
  double amplitude = 1.0;
  double attack = 0.001;  // seconds of linear rise
  double decay = 0.01;    // seconds: the time constant of the fall after it
  // One-pole low-pass coefficient (0 to 1, higher is brighter), moving from the first to the
  // second over the burst: a breath that opens up or closes down.
  double brightFrom = 1.0;
  double brightTo = 1.0;
  std::uint32_t seed = 0x2545F491u;
};

// Adds a burst of filtered noise from a fixed-seed generator (the same bytes on every run and
// machine).
void Add(const Track& track, double at, const Noise& noise) {
  const std::size_t start = static_cast<std::size_t>(at * kRate);
  const double rise = std::max(1.0, noise.attack * kRate);
  const double fall = std::exp(-1.0 / (noise.decay * kRate));
  // Long enough for the envelope to die: where the brightness reaches its second value.
  const double span = rise + noise.decay * kRate * std::log(1.0 / kQuiet);
  std::uint32_t state = noise.seed;
  double envelope = 1.0;
  double low = 0.0;
  for (std::size_t i = 0;; ++i) {
    float* sample = track.At(start, i);
    if (!sample) break;
    const double t = static_cast<double>(i);
    const double gain = t < rise ? t / rise : envelope;
    if (t >= rise) {
      envelope *= fall;
      if (envelope < kQuiet) break;
    }
    state = state * 1664525u + 1013904223u;
    const double white =
        static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    const double bright =
        noise.brightFrom + (noise.brightTo - noise.brightFrom) * std::min(1.0, t / span);
    low += bright * (white - low);
    *sample += static_cast<float>(noise.amplitude * gain * low);
  }
}

// A note with a soft octave above it: most of the game's chimes.
void AddBell(const Track& track, double at, double hz, double amplitude, double decay) {
  Add(track, at, Tone{hz, amplitude, 0.002, decay});
  Add(track, at, Tone{hz * 2.0, amplitude * 0.25, 0.002, decay * 0.5});
}

void Tap(const Track& t) {
  Add(t, 0.0, Noise{0.5, 0.0005, 0.002});
  Add(t, 0.0, Tone{2200.0, 0.6, 0.0005, 0.004});
}

// "Lub" then a softer "dub": low sines that fall in pitch, a soft thump more felt than heard.
void Heartbeat(const Track& t) {
  Add(t, 0.0, Tone{70.0, 1.0, 0.004, 0.05, 0.8});
  Add(t, 0.0, Tone{140.0, 0.25, 0.004, 0.025, 0.8});
  Add(t, 0.16, Tone{60.0, 0.7, 0.004, 0.045, 0.8});
}

// A dull, short buzz: a low reedy note beating against a slightly sharp twin, falling a little.
void Miss(const Track& t) {
  for (const double hz : {110.0, 116.0}) {
    Add(t, 0.0, Tone{hz, 1.0, 0.006, 0.09, 0.92});
    Add(t, 0.0, Tone{hz * 3.0, 0.33, 0.006, 0.06, 0.92});
    Add(t, 0.0, Tone{hz * 5.0, 0.15, 0.006, 0.04, 0.92});
  }
}

// Air drawn in: noise that swells and brightens over a faint rising tone.
void BreathIn(const Track& t) {
  Add(t, 0.0, Noise{1.0, 0.5, 0.09, 0.02, 0.14, 0x1234567u});
  Add(t, 0.0, Tone{280.0, 0.08, 0.45, 0.12, 1.25});
}

// A sigh out: noise that starts open and closes down over a falling tone.
void BreathOut(const Track& t) {
  Add(t, 0.0, Noise{1.0, 0.06, 0.18, 0.14, 0.015, 0x7654321u});
  Add(t, 0.0, Tone{420.0, 0.08, 0.06, 0.18, 0.8});
}

// Two short beeps, high enough to cut through the music.
void Warning(const Track& t) {
  for (const double at : {0.0, 0.17}) {
    Add(t, at, Tone{880.0, 1.0, 0.004, 0.06});
    Add(t, at, Tone{2640.0, 0.2, 0.004, 0.04});
  }
}

// A car door: a heavy low thump with a knock of noise, then the latch catching.
void Door(const Track& t) {
  Add(t, 0.0, Tone{85.0, 1.0, 0.003, 0.06, 0.7});
  Add(t, 0.0, Noise{0.6, 0.001, 0.03, 0.08, 0.03, 0x51ED27u});
  Add(t, 0.075, Tone{150.0, 0.45, 0.002, 0.035, 0.8});
  Add(t, 0.075, Tone{1250.0, 0.25, 0.0005, 0.006});
  Add(t, 0.075, Noise{0.35, 0.0005, 0.004, 0.5, 0.5, 0xBADC0DEu});
}

// A soft pop upwards.
void Grab(const Track& t) {
  Add(t, 0.0, Tone{480.0, 1.0, 0.003, 0.03, 1.8});
}

// A soft thud downwards.
void Drop(const Track& t) {
  Add(t, 0.0, Tone{150.0, 1.0, 0.003, 0.05, 0.6});
  Add(t, 0.0, Noise{0.3, 0.001, 0.02, 0.05, 0.02, 0xD0D0u});
}

// Two bright bell notes a fifth apart.
void Check(const Track& t) {
  AddBell(t, 0.0, 1318.51, 0.8, 0.07);
  AddBell(t, 0.07, 1975.53, 1.0, 0.14);
}

// A small gasp, then a rising chime: the person coming round.
void Wakeup(const Track& t) {
  Add(t, 0.0, Noise{0.5, 0.12, 0.05, 0.05, 0.2, 0x600Du});
  const double notes[] = {783.99, 987.77, 1174.66, 1567.98};  // G5 B5 D6 G6
  for (int i = 0; i < 4; ++i)
    AddBell(t, 0.16 + 0.09 * i, notes[i], 0.8, i == 3 ? 0.25 : 0.1);
}

// A happy rising jingle, C5 E5 G5 then C6 left to ring.
void Success(const Track& t) {
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i)
    AddBell(t, 0.1 * i, notes[i], 1.0, i == 3 ? 0.3 : 0.09);
}

// A sad phrase: three soft notes stepping down, the last one longer.
void Fail(const Track& t) {
  const double notes[] = {392.0, 369.99, 349.23, 329.63};  // G4 F#4 F4 E4
  for (int i = 0; i < 4; ++i) {
    const double decay = i == 3 ? 0.35 : 0.12;
    Add(t, 0.22 * i, Tone{notes[i], 1.0, 0.02, decay});
    Add(t, 0.22 * i, Tone{notes[i] * 3.0, 0.12, 0.02, decay * 0.5});
  }
}

// Four quick metallic ticks: inharmonic partials that die in a few milliseconds, each a bit higher.
void Coins(const Track& t) {
  for (int i = 0; i < 4; ++i) {
    const double at = 0.055 * i;
    const double lift = 1.0 + 0.06 * i;
    Add(t, at, Tone{3150.0 * lift, 1.0, 0.0005, 0.012});
    Add(t, at, Tone{4730.0 * lift, 0.6, 0.0005, 0.009});
    Add(t, at, Tone{6120.0 * lift, 0.4, 0.0005, 0.006});
  }
}

// A bright ping: a high fundamental with an inharmonic shimmer above it.
void Star(const Track& t) {
  Add(t, 0.0, Tone{1760.0, 1.0, 0.001, 0.09});
  Add(t, 0.0, Tone{2637.0, 0.5, 0.001, 0.06});
  Add(t, 0.0, Tone{4186.0, 0.25, 0.001, 0.03});
}

// Ten seconds at 96 beats a minute, four bars of C, A minor, F and G: a slow pad, a bass note every
// half bar and a plucked arpeggio in eighths. The track wraps, so the G's tails ring into the C.
constexpr double kBeat = 60.0 / 96.0;
constexpr float kMusicSeconds = static_cast<float>(16 * kBeat);

void Music(const Track& t) {
  struct Chord {
    double bass;
    double pad[3];
  };
  const Chord chords[] = {
      {130.81, {261.63, 329.63, 392.0}},  // C
      {110.0, {220.0, 261.63, 329.63}},   // A minor
      {87.31, {174.61, 220.0, 261.63}},   // F
      {98.0, {196.0, 246.94, 293.66}},    // G
  };
  const int arpeggio[] = {0, 1, 2, 3, 2, 1, 0, 2};  // chord tones, 3 = the root an octave up
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = chords[bar];
    const double at = 4.0 * kBeat * bar;
    // The pad rings a beat and a half past its bar, under the next chord's rise.
    for (const double hz : chord.pad)
      Add(t, at, Tone{hz, 0.22, 0.6, 1.3, 1.0, 5.5 * kBeat});
    for (int half = 0; half < 2; ++half)
      Add(t, at + 2.0 * kBeat * half, Tone{chord.bass, 0.6, 0.01, 0.4, 1.0, 2.0 * kBeat});
    for (int i = 0; i < 8; ++i) {
      const int note = arpeggio[i];
      const double hz = (note == 3 ? chord.pad[0] * 2.0 : chord.pad[note]) * 2.0;
      const double amplitude = i % 2 == 0 ? 0.3 : 0.2;
      Add(t, at + 0.5 * kBeat * i, Tone{hz, amplitude, 0.004, 0.16, 1.0, 0.8 * kBeat});
      Add(t, at + 0.5 * kBeat * i, Tone{hz * 2.0, amplitude * 0.2, 0.004, 0.06});
    }
  }
}

// Linear fades of 2 ms in and 5 ms out: every one-shot starts and ends at 0.
void Fade(std::vector<float>& samples) {
  const std::size_t fadeIn = Frames(0.002f);
  const std::size_t fadeOut = Frames(0.005f);
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    float gain = 1.f;
    if (i < fadeIn) gain = static_cast<float>(i) / static_cast<float>(fadeIn);
    if (n - 1 - i < fadeOut) {
      gain = std::min(gain, static_cast<float>(n - 1 - i) / static_cast<float>(fadeOut));
    }
    samples[i] *= gain;
  }
}

// Scales the loudest sample to `peak`: none can clip alone, whatever the partials add up to.
void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.f;
  for (float s : samples)
    loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.f) {
    for (float& s : samples)
      s *= peak / loudest;
  }
}

struct Entry {
  std::string_view name;
  float seconds;
  void (*synthesise)(const Track&);
  bool loop;  // wraps round without fades
};

// Kept in the order of SoundBank::kNames.
constexpr Entry kEntries[] = {
    {"tap", 0.03f, Tap, false},
    {"heartbeat", 0.4f, Heartbeat, false},
    {"miss", 0.3f, Miss, false},
    {"breath_in", 0.8f, BreathIn, false},
    {"breath_out", 0.75f, BreathOut, false},
    {"warning", 0.38f, Warning, false},
    {"door", 0.4f, Door, false},
    {"grab", 0.12f, Grab, false},
    {"drop", 0.25f, Drop, false},
    {"check", 0.55f, Check, false},
    {"wakeup", 1.0f, Wakeup, false},
    {"success", 1.1f, Success, false},
    {"fail", 1.5f, Fail, false},
    {"coins", 0.3f, Coins, false},
    {"star", 0.45f, Star, false},
    {"music", kMusicSeconds, Music, true},
};
static_assert(std::size(kEntries) == SoundBank::kNames.size());
constexpr bool InNamesOrder() {
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].name != SoundBank::kNames[i]) return false;
  }
  return true;
}
static_assert(InNamesOrder());

}  // namespace

float Sound::Seconds() const {
  return static_cast<float>(static_cast<double>(samples.size()) / kRate);
}

SoundBank::SoundBank() {
  m_Sounds.reserve(std::size(kEntries));
  for (const Entry& entry : kEntries)
    m_Sounds.push_back(Sound{std::string(entry.name), {}});
}

int SoundBank::Index(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    if (kEntries[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const Sound* SoundBank::Find(std::string_view name) {
  const int index = Index(name);
  if (index < 0) return nullptr;
  const Entry& entry = kEntries[index];
  Sound& sound = m_Sounds[static_cast<std::size_t>(index)];
  if (sound.samples.empty()) {
    sound.samples.assign(Frames(entry.seconds), 0.f);
    entry.synthesise(Track{sound.samples, entry.loop});
    if (!entry.loop) Fade(sound.samples);
    Normalise(sound.samples, entry.loop ? kMusicPeak : kPeak);
  }
  return &sound;
}

bool SoundBank::Holds(std::string_view name) const {
  return Index(name) >= 0;
}

float SoundBank::Seconds(std::string_view name) const {
  const int index = Index(name);
  if (index < 0) return 0.f;
  return static_cast<float>(static_cast<double>(Frames(kEntries[index].seconds)) / kRate);
}

int SoundBank::SynthesisedCount() const {
  return static_cast<int>(std::count_if(m_Sounds.begin(), m_Sounds.end(),
                                        [](const Sound& s) { return !s.samples.empty(); }));
}

void SoundBank::RegisterLengths() const {
  for (const Entry& entry : kEntries)
    SoundTable::Register(entry.name, Seconds(entry.name));
}

}  // namespace engine
