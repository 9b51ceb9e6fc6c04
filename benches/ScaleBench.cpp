// Scale: a level scene holding 8 dolls against the same scene with its one, and 1,000 levels
// autoplayed in one process, with the memory and the frame time of the first hundred levels
// beside those of the last hundred (the aim: no growth).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "content/GameScenes.h"
#include "content/doll/Doll.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/host/Host.h"

namespace {

const engine::Microseconds kFrame = engine::ToMicroseconds(1.0 / 60.0);

// Resident memory of this process, MiB.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Game {
  std::filesystem::path folder;
  std::unique_ptr<engine::Host> host;
  std::string error;

  explicit Game(const char* startScene) {
    folder = std::filesystem::temp_directory_path() /
             ("firstaid-scale-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::optional<engine::BuildList> scenes = content::GameScenes(settings, error);
    if (!scenes) return;
    const engine::BuildList::Entry* start = scenes->Find(startScene);
    engine::HostOptions options;
    options.buildList = std::move(*scenes);
    options.dataFolder = folder;
    host = std::make_unique<engine::Host>(std::move(options));
    if (!start || !host->Start(start->index)) {
      error = std::string("could not start ") + startScene;
      host.reset();
    }
  }
  ~Game() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// The beach level on its menu, with `dolls` dolls lying side by side (its own and the rest added),
// settled for 3 s, then stepped with no input.
void BM_DollsInALevel(benchmark::State& state) {
  const int dolls = int(state.range(0));
  Game game("scenes/levels/Beach1.scene");
  if (!game.host) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  engine::Host& host = *game.host;
  host.StepFrame(kFrame);
  for (int i = 1; i < dolls; ++i)
    content::BuildDoll(*host.Scenes().Active(), nullptr, content::DollPose::OnBack,
                       {-6.f + 1.2f * float(i), 0.f, 4.f});
  for (int i = 0; i < 180; ++i)
    host.StepFrame(kFrame);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    host.StepFrame(kFrame);
    ++frames;
  }
  state.counters["dolls"] = dolls;
  state.counters["allocs_per_frame"] = double(bench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_DollsInALevel)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// From a fresh install, the autoplayer (declining offers, so every level plays alike) plays on
// until the saved level number reaches 1,000.
void BM_ThousandLevelsInOneProcess(benchmark::State& state) {
  constexpr int kLevels = 1000;
  for (auto _ : state) {
    Game game("scenes/Entry.scene");
    if (!game.host) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    engine::Host& host = *game.host;
    app::InputFeed feed(host.Input());
    app::Autoplayer player;
    player.SetAcceptOffers(false);
    struct Span {
      std::int64_t frames = 0;
      double seconds = 0;
    } first, last;
    double memoryAt100 = 0, peak = 0, wall = 0;
    Span hundred;  // the current hundred levels, reported as it ends (a long run shows progress)
    int level = 0;
    while (level < kLevels) {
      const auto start = std::chrono::steady_clock::now();
      player.BeforeFrame(host.Scenes(), host.Time(), feed);
      host.StepFrame(kFrame);
      const double took =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      wall += took;
      ++hundred.frames;
      hundred.seconds += took;
      Span* span = level < 100 ? &first : level >= kLevels - 100 ? &last : nullptr;
      if (span) {
        ++span->frames;
        span->seconds += took;
      }
      const int now = host.Store().GetInt("LEVEL_ID", 0);
      if (now != level) {
        level = now;
        if (level % 50 == 0) peak = std::max(peak, ResidentMiB());
        if (level % 100 == 0) {
          std::fprintf(stderr, "levels %4d-%4d: %5.1f us a frame, %.1f MiB resident\n",
                       level - 99, level, 1e6 * hundred.seconds / double(hundred.frames),
                       ResidentMiB());
          hundred = {};
        }
        if (level == 100) memoryAt100 = ResidentMiB();
      }
      if (host.Time().FrameCount() > std::int64_t(kLevels) * 60 * 600) {
        state.SkipWithError("the levels did not go on");
        return;
      }
    }
    state.counters["levels"] = kLevels;
    state.counters["us_per_frame_first_100"] = 1e6 * first.seconds / double(first.frames);
    state.counters["us_per_frame_last_100"] = 1e6 * last.seconds / double(last.frames);
    state.counters["resident_MiB_at_100"] = memoryAt100;
    state.counters["resident_MiB_at_1000"] = ResidentMiB();
    state.counters["resident_MiB_peak"] = std::max(peak, ResidentMiB());
    state.counters["game_s_per_wall_s"] = host.Time().UnscaledTime() / wall;
  }
}
BENCHMARK(BM_ThousandLevelsInOneProcess)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
