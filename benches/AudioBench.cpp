// The sound's costs: synthesising the longest sound (the music, made the first time it plays, so
// its cost is a hitch on that frame), and one device buffer's mix of a full pool of voices, with
// the heap allocations per mix (the aim is none: the mixer runs once a frame in the window).
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

namespace {

void BM_SynthesiseMusic(benchmark::State& state) {
  for (auto _ : state) {
    engine::SoundBank bank;
    benchmark::DoNotOptimize(bank.Find("music"));
  }
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

// Every voice busy with the bank's sounds, the music looping under them, mixed a frame's worth
// (1/60 s) at a time.
void BM_MixFullPool(benchmark::State& state) {
  engine::SoundBank bank;
  engine::AudioMixer mixer;
  const int music = 0;
  mixer.Play(bank.Find("music")->Samples(), 1.f, engine::SoundGroup::Music, true, &music);
  constexpr int kFrames = engine::SoundBank::kSampleRate / 60;
  std::vector<float> out(kFrames);
  std::size_t next = 0;
  std::uint64_t mixes = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    while (mixer.ActiveVoices() < engine::AudioMixer::kVoiceCount) {
      const std::string_view name = engine::SoundBank::kNames[next++ % 15];  // not the music
      mixer.Play(bank.Find(name)->Samples(), 0.8f);
    }
    const std::uint64_t before = bench::AllocationCount();
    mixer.Mix(out.data(), kFrames);
    allocations += bench::AllocationCount() - before;
    ++mixes;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs_per_mix"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(mixes));
}
BENCHMARK(BM_MixFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
