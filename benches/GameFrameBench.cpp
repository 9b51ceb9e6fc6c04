// The game's own frames, each kind of step and screen: the autoplayer plays a level up to the
// moment wanted, then the frames are stepped with no input (steady play) and timed, with the heap
// allocations a frame makes counted at the C allocator (the aim is none anywhere).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "app/Autoplayer.h"
#include "app/InputFeed.h"
#include "collection/ShopView.h"
#include "content/GameScenes.h"
#include "core/GlobalStateManager.h"
#include "engine/assets/AssetsFolder.h"
#include "engine/host/Host.h"
#include "gameplay/breath/BreathStep.h"
#include "gameplay/heart/HeartMassageStep.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"
#include "gameplay/reset/BonesStep.h"
#include "gameplay/steps/StepManager.h"
#include "gameplay/steps/TapStep.h"
#include "gameplay/wakeup/WakeUpStep.h"
#include "ui/CoinsTranslateAnim.h"

namespace {

const engine::Microseconds kFrame = engine::ToMicroseconds(1.0 / 60.0);

template <class T>
bool StepIs() {
  const StepManager* steps = StepManager::Instance();
  return steps && dynamic_cast<const T*>(steps->CurrentStep()) != nullptr;
}

bool StateIs(GameState state) {
  const GlobalStateManager* s = GlobalStateManager::Instance();
  return s && s->CurrentGameState() == state;
}

struct Moment {
  const char* level;
  // Played by the autoplayer until this holds.
  std::function<bool()> reached;
  // Then done once, by hand (to reach what the autoplayer does not play into).
  std::function<void()> then;
  // Frames stepped after that, before anything is measured.
  int leadIn = 90;
};

// A fresh game in a scratch data folder, played up to the moment.
class GameAt {
 public:
  explicit GameAt(const Moment& moment) {
    m_Folder = std::filesystem::temp_directory_path() /
               ("firstaid-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder);
    content::GameSettings settings;
    settings.assetsFolder = engine::DefaultAssetsFolder();
    std::optional<engine::BuildList> scenes = content::GameScenes(settings, m_Error);
    if (!scenes) return;
    const engine::BuildList::Entry* level = scenes->Find(moment.level);
    engine::HostOptions options;
    options.buildList = std::move(*scenes);
    options.dataFolder = m_Folder;
    m_Host = std::make_unique<engine::Host>(std::move(options));
    if (!level || !m_Host->Start(level->index)) {
      m_Error = std::string("could not start ") + moment.level;
      return;
    }
    app::InputFeed feed(m_Host->Input());
    app::Autoplayer player;
    for (int i = 0; i < 240 * 60 && !moment.reached(); ++i) {
      player.BeforeFrame(m_Host->Scenes(), m_Host->Time(), feed);
      m_Host->StepFrame(kFrame);
    }
    if (!moment.reached()) {
      m_Error = "the autoplayer never got there";
      return;
    }
    if (moment.then) moment.then();
    // Past the first frames of what just started (its first-frame callbacks, first tweens, the
    // casts a process learns once per class).
    for (int i = 0; i < moment.leadIn; ++i)
      m_Host->StepFrame(kFrame);
  }
  ~GameAt() {
    m_Host.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
  }

  engine::Host* Host() const { return m_Host.get(); }
  const std::string& Error() const { return m_Error; }

 private:
  std::filesystem::path m_Folder;
  std::unique_ptr<engine::Host> m_Host;
  std::string m_Error;
};

void BM_GameFrame(benchmark::State& state, const Moment& moment) {
  GameAt game(moment);
  if (!game.Host()) {
    state.SkipWithError(game.Error().c_str());
    return;
  }
  engine::Host& host = *game.Host();
  const std::uint64_t before = bench::AllocationCount();
  const std::int64_t stepsBefore = host.Physics().StepCount();
  std::int64_t frames = 0;
  // BENCH_TRACE_ALLOCATIONS=1: the call stack of each allocation in the measured frames.
  bench::TraceAllocations(std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr);
  for (auto _ : state) {
    host.StepFrame(kFrame);
    ++frames;
  }
  bench::TraceAllocations(false);
  state.counters["allocs_per_frame"] =
      double(bench::AllocationCount() - before) / double(std::max<std::int64_t>(frames, 1));
  state.counters["physics_steps"] = double(host.Physics().StepCount() - stepsBefore);
}

const char* kStreet = "scenes/levels/Street1.scene";
const char* kPark = "scenes/levels/Park1.scene";

const Moment kMenu{kStreet, [] { return StateIs(GameState::MAIN_MENU); }, {}};
const Moment kShop{kStreet, [] { return StateIs(GameState::MAIN_MENU); },
                   [] {
                     if (ShopView* shop = ShopView::Instance()) shop->Show();
                   }};
const Moment kDoor{kStreet, [] { return StepIs<TapStep>(); }, {}};
const Moment kPlacement{kStreet, [] { return StepIs<DragRagdollRaycasterStep>(); }, {}};
const Moment kBones{kPark, [] { return StepIs<BonesStep>(); }, {}};
const Moment kBreath{kStreet, [] { return StepIs<BreathStep>(); }, {}};
const Moment kHeart{kStreet, [] { return StepIs<HeartMassageStep>(); }, {}};
// The wake-up lasts two seconds and ends the level: its window is the half second to the second
// and a half after it began (the camera's move, the eyes, the chest's jerk, the first breath),
// and the level's end is measured as an event (BM_LevelEnd).
const Moment kWakeUp{kStreet, [] { return StepIs<WakeUpStep>(); }, {}, 30};
const Moment kSuccess{kStreet, [] { return StateIs(GameState::SUCCESS); }, {}};
const Moment kFailure{kStreet, [] { return StepIs<BreathStep>(); },
                      [] { GlobalStateManager::Instance()->ChangeGameState(GameState::FAILURE); }};

// A second of frames, so that a timed step does not run out under the measure (what happens as
// one step gives way to the next is an event, not steady play).
#define GAME_FRAME(name, moment)                \
  BENCHMARK_CAPTURE(BM_GameFrame, name, moment) \
      ->Iterations(60)                          \
      ->Unit(benchmark::kMicrosecond)

GAME_FRAME(menu, kMenu);
GAME_FRAME(shop, kShop);
GAME_FRAME(car_door, kDoor);
GAME_FRAME(placement, kPlacement);
GAME_FRAME(bones, kBones);
GAME_FRAME(breath, kBreath);
GAME_FRAME(heart_massage, kHeart);
GAME_FRAME(wake_up, kWakeUp);
GAME_FRAME(success_screen, kSuccess);
GAME_FRAME(failure_screen, kFailure);

// The level's end as one event: from the wake-up's last frames, through the request for the
// success screen, to that screen's first second; the allocations of the whole are counted.
void BM_LevelEnd(benchmark::State& state) {
  const Moment wakeUp{kStreet, [] { return StepIs<WakeUpStep>(); }, {}, 0};
  std::uint64_t allocations = 0;
  std::unique_ptr<GameAt> game;
  for (auto _ : state) {
    state.PauseTiming();
    game.reset();
    game = std::make_unique<GameAt>(wakeUp);
    if (!game->Host()) {
      state.SkipWithError(game->Error().c_str());
      return;
    }
    engine::Host& host = *game->Host();
    for (int i = 0; i < 90; ++i)  // 1.5 s into the wake-up's 2
      host.StepFrame(kFrame);
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    bench::TraceAllocations(std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr);
    for (int i = 0; i < 90 && !StateIs(GameState::SUCCESS); ++i)
      host.StepFrame(kFrame);
    for (int i = 0; i < 60; ++i)
      host.StepFrame(kFrame);
    bench::TraceAllocations(false);
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs_per_level_end"] =
      double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_LevelEnd)->Iterations(3)->Unit(benchmark::kMillisecond);

// A coin flight of 25 coins on the success screen, from the spring to the last landing, played
// twice: the first in a process fills the recycled lists, the second is every later one.
void BM_CoinFlight(benchmark::State& state) {
  GameAt game(kSuccess);
  CoinsTranslateAnim* flight =
      game.Host() ? game.Host()->Scenes().FindFirst<CoinsTranslateAnim>() : nullptr;
  if (!flight) {
    state.SkipWithError(game.Host() ? "no coin flight on the success screen"
                                    : game.Error().c_str());
    return;
  }
  engine::Host& host = *game.Host();
  std::uint64_t first = 0;
  std::uint64_t again = 0;
  for (auto _ : state) {
    for (std::uint64_t* count : {&first, &again}) {
      bench::TraceAllocations(std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr);
      const std::uint64_t before = bench::AllocationCount();
      flight->PlayAnim(CoinsTranslateAnim::kMaxCoins);
      for (int i = 0; i < 120; ++i)
        host.StepFrame(kFrame);
      *count = bench::AllocationCount() - before;
      bench::TraceAllocations(false);
      if (flight->CoinsAlive() != 0) state.SkipWithError("the coins had not all landed");
    }
  }
  state.counters["allocs_first_flight"] = double(first);
  state.counters["allocs_later_flight"] = double(again);
}
BENCHMARK(BM_CoinFlight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
