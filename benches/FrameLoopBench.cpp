// The host's frame with 1,000 objects of three components each: time per frame, and heap
// allocations per frame once the scene is running (the aim is none).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "engine/host/Host.h"

namespace {

// Three kinds of everyday per-frame work: moving, turning, and reading saved progress.
class Drifter : public engine::Component {
 protected:
  void OnFrame() override {
    m_Phase += engine::Time().DeltaTime();
    GetTransform().SetLocalPosition({std::sin(m_Phase), 0.f, std::cos(m_Phase)});
  }

 private:
  float m_Phase = 0.f;
};

class Spinner : public engine::Component {
 protected:
  void OnFrame() override { GetTransform().Rotate({0.f, 90.f * engine::Time().DeltaTime(), 0.f}); }
};

class CoinWatcher : public engine::Component {
 public:
  int seen = 0;

 protected:
  void OnPhysicsStep() override { seen = engine::Store().GetInt("Currency", 0); }
};

engine::BuildList ThousandObjects() {
  engine::BuildList list;
  list.Add("scenes/bench/Thousand.scene", [](engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    for (int i = 0; i < 1000; ++i) {
      engine::SceneObject& o = scene.CreateObject("Object" + std::to_string(i), &root);
      o.AddComponent<Drifter>();
      o.AddComponent<Spinner>();
      o.AddComponent<CoinWatcher>();
    }
  });
  return list;
}

void BM_FrameLoop1000Objects(benchmark::State& state) {
  engine::HostOptions options;
  options.buildList = ThousandObjects();
  engine::Host host(std::move(options));
  host.Start(0);
  host.Store().SetInt("Currency", 120);
  const engine::Microseconds frame = engine::ToMicroseconds(1.0 / 60.0);
  for (int i = 0; i < 120; ++i)
    host.StepFrame(frame);  // past every first-frame callback

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    host.StepFrame(frame);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["components"] = 3000;
}
BENCHMARK(BM_FrameLoop1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
