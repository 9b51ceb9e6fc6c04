// A level scene drawn at 1080 x 1920 by the renderer on this machine's software GL, and the whole
// loop (a frame of the game, drawn at its step 10) around it.
#include <benchmark/benchmark.h>

#include <limits>
#include <span>
#include <vector>

#include "AllocationCounter.h"
#include "app/CommandLine.h"
#include "engine/host/FrameDrawer.h"
#include "engine/host/Host.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"

namespace {

constexpr glm::ivec2 kScreen{1080, 1920};

struct LevelOnScreen {
  std::unique_ptr<engine::OffscreenContext> context;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::Host> host;
  std::vector<std::uint8_t> pixels;

  bool Make(benchmark::State& state) {
    context = engine::OffscreenContext::Create(kScreen);
    if (!context) {
      state.SkipWithError("no offscreen GL context here");
      return false;
    }
    context->Bind();
    renderer = engine::Renderer::Create();
    std::string error;
    auto scenes = app::GameSceneSource(error);
    if (!renderer || !scenes) {
      state.SkipWithError("no renderer, or the game's assets did not load");
      return false;
    }
    engine::HostOptions options;
    options.buildList = std::move(*scenes);
    host = std::make_unique<engine::Host>(std::move(options));
    host->Start("Street1");
    for (int i = 0; i < 120; ++i)
      host->StepFrame(engine::ToMicroseconds(1.0 / 60.0));
    // The first frame drawn is not a steady one: the GL driver compiles its shader variants then
    // (thousands of allocations on a software driver), and our lists grow to their size. Every
    // sprite is drawn ahead, as the window does in its first seconds, so that none is drawn in the
    // measured frames.
    renderer->DrawAhead(std::numeric_limits<std::int64_t>::max());
    Draw();
    return true;
  }

  void Draw() {
    renderer->Render(host->Scenes(), kScreen, host->Gui().DrawnItems());
    Finish();
  }

  // Reading one pixel back waits for the drawing to finish, so the time is the real cost.
  void Finish() { renderer->ReadPixels({1, 1}, pixels); }
};

void BM_RenderLevel1080x1920(benchmark::State& state) {
  LevelOnScreen level;
  if (!level.Make(state)) return;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    level.Draw();
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}

void BM_GameFrameOfALevel(benchmark::State& state) {
  LevelOnScreen level;
  if (!level.Make(state)) return;
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    level.host->StepFrame(engine::ToMicroseconds(1.0 / 60.0));
    ++frames;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_GameFrameOfALevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderLevel1080x1920)->Unit(benchmark::kMillisecond);

// Draws at the host's step 10, as the window does.
struct BenchDrawer : engine::FrameDrawer {
  engine::Renderer* renderer;
  explicit BenchDrawer(engine::Renderer& r) : renderer(&r) {}
  void DrawScene(const engine::LoadedScenes& scenes) override {
    renderer->RenderScene(scenes, kScreen);
  }
  void DrawOverlay(std::span<const engine::GuiDrawItem> items,
                   const engine::DebugOverlay&) override {
    if (!items.empty()) renderer->RenderOverlay(items, kScreen);
  }
};

void BM_WholeLoopFrame1080x1920(benchmark::State& state) {
  LevelOnScreen level;
  if (!level.Make(state)) return;
  BenchDrawer drawer(*level.renderer);
  level.host->SetFrameDrawer(&drawer);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    level.host->StepFrame(engine::ToMicroseconds(1.0 / 60.0));
    level.Finish();
    ++frames;
  }
  level.host->SetFrameDrawer(nullptr);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_WholeLoopFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
