// 2,000 tweens at once on the objects of a scene, as a busy results screen has them: time per
// frame of the tween step and heap allocations per frame once the pool has grown (the aim is
// none). Some tweens and every coin-fly sequence start a fresh one on completing: the pool churns.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kSequences = 100;  // each plays two tweens of its own object at a time

// Values the colour and counter tweens drive through setters.
class Swatch : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  float count = 0.f;
};

struct Board {
  engine::Clock clock;
  engine::Tweens tweens{clock};
  engine::LoadedScenes scenes;  // last: unloads before the tweens go
  std::vector<engine::SceneObject*> objects;
  std::vector<Swatch*> swatches;
  int restarts = 0;
  int arrivals = 0;
};

float Seconds(int i) {
  return 0.2f + 0.1f * static_cast<float>(i % 7);
}

// The next tween of object i, made when the last one completes. The callbacks capture a pointer
// and an int: small enough for std::function to keep without allocating.
void Restart(Board* b, int i) {
  ++b->restarts;
  engine::Transform& t = b->objects[i]->GetTransform();
  Swatch* s = b->swatches[i];
  const float flip = (b->restarts % 2 == 0) ? 1.f : -1.f;
  switch (i % 4) {
    case 0:
      b->tweens.LocalScaleTo(t, 1.f + 0.2f * flip, Seconds(i))
          .SetEase(engine::UpAndBackCurve())
          .OnComplete([b, i] { Restart(b, i); });
      break;
    case 1:
      b->tweens
          .ColorTo(
              *s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; },
              flip > 0 ? engine::Color::White() : engine::Color{1.f, 0.8f, 0.1f, 0.5f}, Seconds(i))
          .OnComplete([b, i] { Restart(b, i); });
      break;
    case 2:
      b->tweens.Value(*s, 0.f, 1250.f, Seconds(i), [s](float v) { s->count = v; })
          .SetEase(engine::Ease::OutCubic)
          .OnComplete([b, i] { Restart(b, i); });
      break;
    default:
      // A coin flying to the counter with a pop on arrival.
      b->tweens.NewSequence()
          .Append(b->tweens.LocalMoveTo(t, {flip * 3.f, 5.f, 0.f}, Seconds(i)))
          .Append(b->tweens.LocalScaleTo(t, 1.3f, 0.1f).SetEase(engine::UpAndBackCurve()))
          .AppendCallback([b] { ++b->arrivals; })
          .OnComplete([b, i] { Restart(b, i); });
      break;
  }
}

void Populate(Board& b) {
  b.scenes.Builds().Add("scenes/bench/Tweens.scene", [&b](engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    for (int i = 0; i < kObjects; ++i) {
      engine::SceneObject& o = scene.CreateObject("Object" + std::to_string(i), &root);
      b.objects.push_back(&o);
      b.swatches.push_back(&o.AddComponent<Swatch>());
    }
  });
  b.scenes.LoadNow(0);
  for (int i = 0; i < kObjects; ++i) {
    engine::Transform& t = b.objects[i]->GetTransform();
    Swatch* s = b.swatches[i];
    if (i < kSequences * 4 && i % 4 == 3) {
      Restart(&b, i);  // the coin sequences
      continue;
    }
    switch (i % 5) {
      case 0:  // bobbing in place, forever
        b.tweens.LocalMoveTo(t, {0.f, 1.f, 0.f}, Seconds(i)).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:  // spinning, forever
        b.tweens.LocalRotateTo(t, glm::vec3{0.f, 90.f, 0.f}, Seconds(i))
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
        break;
      case 2:  // pulsing colour through a setter, forever
        b.tweens
            .ColorTo(
                *s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; },
                engine::Color::Clear(), Seconds(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 3:  // world moves, some on unscaled time
        b.tweens.MoveTo(t, {2.f, 0.f, 1.f}, Seconds(i))
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUnscaled(i % 2 == 0);
        break;
      default:  // restarted on completion: the churn
        Restart(&b, i);
        break;
    }
  }
}

void BM_Tweens2000(benchmark::State& state) {
  Board b;
  Populate(b);
  const engine::Microseconds frame = engine::ToMicroseconds(1.0 / 60.0);
  for (int i = 0; i < 600; ++i) {  // ten seconds: the pool and every list reach their size
    b.clock.BeginFrame(frame);
    b.tweens.Update(b.clock);
  }

  const int restartsBefore = b.restarts;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    b.clock.BeginFrame(frame);
    b.tweens.Update(b.clock);
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["restarts_per_frame"] = benchmark::Counter(
      static_cast<double>(b.restarts - restartsBefore) / static_cast<double>(frames));
  state.counters["playing"] = static_cast<double>(b.tweens.PlayingCount());
  state.counters["pool"] = static_cast<double>(b.tweens.PoolSize());
}
BENCHMARK(BM_Tweens2000)->Unit(benchmark::kMicrosecond);

}  // namespace
