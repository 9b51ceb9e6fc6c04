// Single tweens: timing on each clock, delays and when the start value is read, every kind,
// loops, completing and killing, targets that go, stale handles, and game code re-entering
// from callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <glm/gtc/epsilon.hpp>

#include "TweenFixture.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"

namespace tween_test {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(TweenTest, EndsOnTheFrameItsTimeIsUpOnItsOwnClock) {
  constexpr int kNever = -1;
  struct Case {
    float seconds;
    bool unscaled;
    float timeScale;
    bool madeInFrame1;  // at the per-frame step; otherwise before the first frame
    int endsInFrame;
  };
  const Case cases[] = {
      {1.f, false, 1.f, false, 10},
      // 3 x 0.1 s reaches 0.3 s exactly (in floats and doubles it falls short).
      {0.3f, false, 1.f, false, 3},
      {1.f, false, 0.5f, false, 20},
      {1.f, false, 0.f, false, kNever},
      {1.f, true, 0.f, false, 10},
      {1.f, true, 0.5f, false, 10},
      // Made during a frame, it counts from the next frame on.
      {1.f, false, 1.f, true, 11},
      // No length: done at the first tween step, even while time stands still.
      {0.f, false, 0.f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, unscaled " << c.unscaled << ", scale "
                                    << c.timeScale << ", made in frame 1 " << c.madeInFrame1);
    engine::Clock caseClock;
    caseClock.SetTimeScale(c.timeScale);
    engine::Tweens caseTweens(caseClock);
    Gauge* g = gauge;
    g->level = 0.f;
    int endedIn = kNever;
    Tween tween;
    const auto make = [&] {
      tween = caseTweens
                  .FloatTo(
                      *g, [g] { return g->level; }, [g](float v) { g->level = v; }, 10.f, c.seconds)
                  .SetEase(Ease::Linear)
                  .SetUnscaled(c.unscaled)
                  .OnComplete([&] { endedIn = static_cast<int>(caseClock.FrameCount()); });
    };
    if (!c.madeInFrame1) make();
    for (int frame = 1; frame <= 30; ++frame) {
      caseClock.BeginFrame(engine::ToMicroseconds(kFrame));
      if (frame == 1 && c.madeInFrame1) make();
      caseTweens.Update(caseClock);
      if (frame == c.endsInFrame / 2 && c.seconds == 1.f && !c.madeInFrame1) {
        EXPECT_NEAR(g->level, 5.f, 1e-4f);  // linear: half way at half time
        EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-6f);
      }
    }
    EXPECT_EQ(endedIn, c.endsInFrame);
    EXPECT_EQ(g->level, c.endsInFrame == kNever ? 0.f : 10.f);
    EXPECT_EQ(tween.IsPlaying(), c.endsInFrame == kNever);
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  BoxTransform().SetLocalPosition({0, 0, 0});
  tweens.LocalMoveTo(BoxTransform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Level(10.f, 1.f).SetDelay(0.5f);
  int setterCalls = 0;
  tweens
      .FloatTo(
          *gauge, [] { return 0.f; }, [&](float) { ++setterCalls; }, 1.f, 1.f)
      .SetDelay(0.5f);

  StepFrames(3);
  // Moved by game code during the delay: the tweens start from here.
  BoxTransform().SetLocalPosition({4, 0, 0});
  gauge->level = 6.f;
  StepFrames(1);
  EXPECT_EQ(setterCalls, 0);  // nothing is touched while waiting
  StepFrames(6);              // 0.5 s into the tweens
  ExpectNear(BoxTransform().LocalPosition(), {7, 0, 0});
  EXPECT_NEAR(gauge->level, 8.f, 1e-4f);
  EXPECT_GT(setterCalls, 0);
  StepFrames(5);
  ExpectNear(BoxTransform().LocalPosition(), {10, 0, 0});
  EXPECT_EQ(gauge->level, 10.f);
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenTest, EveryKindPassesHalfWayAtHalfTimeAndLandsOnItsTarget) {
  engine::SceneObject& parent = scenes.Active()->CreateObject("Parent");
  engine::SceneObject& child = scenes.Active()->CreateObject("Child", &parent);
  parent.GetTransform().SetLocalPosition({100, 0, 0});
  parent.GetTransform().SetLocalScale(glm::vec3(2.f));
  engine::Transform& t = child.GetTransform();
  int counted = 0;
  Gauge* g = gauge;
  g->offset = {0, 0};
  g->tint = {0, 0, 0};
  g->color = engine::Color::Black();

  // Linear, 1 s each.
  const Tween made[] = {
      tweens.MoveTo(t, {110, 4, 0}, 1.f),  // world: the parent's offset and scale are undone
      tweens.LocalRotateTo(t, glm::vec3{0, 90, 0}, 1.f),
      tweens.LocalScaleTo(t, 3.f, 1.f),
      tweens.Vec2To(
          *g, [g] { return g->offset; }, [g](glm::vec2 v) { g->offset = v; }, {2, -2}, 1.f),
      tweens.Vec3To(
          *g, [g] { return g->tint; }, [g](glm::vec3 v) { g->tint = v; }, {1, 2, 3}, 1.f),
      tweens.ColorTo(
          *g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; },
          engine::Color{1, 0.5f, 0, 0}, 1.f),
      tweens.Value(*g, 100.f, 200.f, 1.f, [&](float v) { counted = static_cast<int>(v); }),
  };
  for (Tween tween : made)
    tween.SetEase(Ease::Linear);

  StepFrames(5);
  ExpectNear(t.Position(), {105, 2, 0});
  ExpectNear(t.LocalEulerAngles(), {0, 45, 0}, 1e-2f);
  ExpectNear(t.LocalScale(), glm::vec3(2.f));
  EXPECT_NEAR(g->offset.x, 1.f, 1e-5f);
  ExpectNear(g->tint, {0.5f, 1, 1.5f});
  EXPECT_NEAR(g->color.g, 0.25f, 1e-5f);
  EXPECT_NEAR(g->color.a, 0.5f, 1e-5f);
  EXPECT_EQ(counted, 150);

  StepFrames(5);
  ExpectNear(t.Position(), {110, 4, 0});
  ExpectNear(t.LocalEulerAngles(), {0, 90, 0}, 1e-2f);
  ExpectNear(t.LocalScale(), glm::vec3(3.f));
  EXPECT_EQ(g->offset, glm::vec2(2, -2));
  EXPECT_EQ(g->tint, glm::vec3(1, 2, 3));
  EXPECT_EQ(g->color, (engine::Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(counted, 200);
}

TEST_F(TweenTest, RotationsSlerpTheShortWayToTheTargetQuaternion) {
  engine::Transform& t = BoxTransform();
  // 270 of yaw is 90 the other way: half way is 315, not 135 as blending angles would give.
  tweens.LocalRotateTo(t, glm::vec3{0, 270, 0}, 1.f).SetEase(Ease::Linear);
  StepFrames(5);
  ExpectNear(t.LocalEulerAngles(), {0, 315, 0}, 1e-2f);
  StepFrames(5);
  ExpectNear(t.LocalEulerAngles(), {0, 270, 0}, 1e-2f);

  // A full spin is a quarter turn looped incrementally.
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  tweens.LocalRotateTo(t, engine::QuatFromEuler({0, 90, 0}), 1.f)
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Incremental);
  StepFrames(25);
  ExpectNear(t.LocalEulerAngles(), {0, 225, 0}, 1e-2f);
  StepFrames(15);
  EXPECT_NEAR(std::abs(t.LocalRotation().w), 1.f, 1e-4f);  // all the way round
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    Ease ease;
    float at1p25;  // the level 1.25 s in
    float atEnd;
  };
  const Case cases[] = {
      {LoopType::Restart, 2, Ease::Linear, 0.25f, 1.f},
      {LoopType::Yoyo, 2, Ease::Linear, 0.75f, 0.f},
      {LoopType::Yoyo, 3, Ease::Linear, 0.75f, 1.f},
      // The way back mirrors the way out: a quarter into it is where 3/4 of the way out was.
      {LoopType::Yoyo, 2, Ease::OutQuad, 0.9375f, 0.f},
      {LoopType::Incremental, 3, Ease::Linear, 1.25f, 3.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " x" << c.loops);
    gauge->level = 0.f;
    int completions = 0;
    Level(1.f, 1.f).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    StepFrames(12);
    StepFrame(0.05);
    EXPECT_NEAR(gauge->level, c.at1p25, 1e-4f);
    StepFrames(30);
    EXPECT_NEAR(gauge->level, c.atEnd, 1e-4f);
    EXPECT_EQ(completions, 1);  // at the end of the last loop only
  }
}

TEST_F(TweenTest, EndlessLoopsCompleteAtTheEndOfTheLoopTheyAreIn) {
  struct Case {
    LoopType type;
    float expected;  // after 9.5 s and Complete()
  };
  const Case cases[] = {
      {LoopType::Restart, 1.f},
      {LoopType::Yoyo, 0.f},  // loop 9 (counting from 0) runs backwards
      {LoopType::Incremental, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type));
    gauge->level = 0.f;
    int completions = 0;
    Tween tween = Level(1.f, 1.f).SetLoops(-1, c.type).OnComplete([&] { ++completions; });
    StepFrames(95);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(completions, 0);
    tween.Complete();
    EXPECT_NEAR(gauge->level, c.expected, 1e-4f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
  }
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnceKillNeverCallsBack) {
  int completions = 0;
  Tween completed = Level(10.f, 1.f).OnComplete([&] { ++completions; });
  StepFrames(3);
  completed.Complete();
  EXPECT_EQ(gauge->level, 10.f);
  EXPECT_EQ(completions, 1);
  completed.Complete();
  completed.Kill(true);
  StepFrames(20);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(completed.IsPlaying());
  EXPECT_TRUE(completed.IsComplete());

  // Completed during its delay: it reads its start first, so an up-and-back pop lands back there.
  gauge->level = 2.f;
  Level(10.f, 1.f).SetDelay(5.f).SetEase(engine::UpAndBackCurve()).Complete();
  EXPECT_EQ(gauge->level, 2.f);

  Tween killed = Level(-10.f, 1.f).OnComplete([&] { ++completions; });
  StepFrames(5);
  const float whereKilled = gauge->level;
  killed.Kill();
  StepFrames(20);
  EXPECT_EQ(gauge->level, whereKilled);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(killed.IsPlaying());
  EXPECT_FALSE(killed.IsComplete());

  Tween killedComplete = Level(-10.f, 1.f).OnComplete([&] { ++completions; });
  killedComplete.Kill(true);
  EXPECT_EQ(gauge->level, -10.f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, UpAndBackCurveReachesTheTargetAtHalfTimeAndReturns) {
  BoxTransform().SetLocalScale(glm::vec3(1.f));
  tweens.LocalScaleTo(BoxTransform(), 1.5f, 1.f).SetEase(engine::UpAndBackCurve());
  StepFrames(5);
  ExpectNear(BoxTransform().LocalScale(), glm::vec3(1.5f));
  StepFrames(5);
  ExpectNear(BoxTransform().LocalScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, KillAndCompleteByTargetOrIdCountWhatTheyEnd) {
  int completions = 0;
  tweens.LocalMoveTo(BoxTransform(), {1, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  tweens.LocalScaleTo(BoxTransform(), 2.f, 1.f).SetId("pop");
  Level(5.f, 1.f).SetId(7).OnComplete([&] { ++completions; });
  Level(6.f, 1.f).SetId("pop");
  tweens.LocalMoveTo(marker->GetTransform(), {1, 0, 0}, 1.f);
  StepFrames(2);

  // Transform tweens belong to the object, setter tweens to their component.
  EXPECT_EQ(tweens.Kill(*box), 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.Kill(*box), 0);  // already ended
  EXPECT_EQ(tweens.CompleteById(7), 1);
  EXPECT_EQ(gauge->level, 5.f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.KillById("pop"), 1);  // the scale one was killed with the box's
  EXPECT_EQ(tweens.Complete(*marker), 1);
  ExpectNear(marker->GetTransform().LocalPosition(), {1, 0, 0});
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenTest, TweensStopWhenTheirTargetIsDestroyed) {
  // The marker has no components, so nothing drops its tweens: they stop at the next update.
  int completions = 0;
  Tween onObject =
      tweens.LocalMoveTo(marker->GetTransform(), {5, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  // The gauge's tween holds a probe; Drop must release it when the gauge is freed.
  auto probe = std::make_shared<int>(0);
  Tween onComponent = tweens
                          .FloatTo(
                              *gauge, [] { return 0.f; }, [probe](float) {}, 1.f, 1.f)
                          .OnComplete([&] { ++completions; });
  StepFrames(2);
  engine::Destroy(*marker);
  engine::Destroy(*gauge);
  StepFrame();  // freed at its end
  EXPECT_FALSE(onComponent.IsPlaying());
  EXPECT_EQ(probe.use_count(), 1);
  EXPECT_TRUE(onObject.IsPlaying());  // until the next update notices
  StepFrame();
  EXPECT_FALSE(onObject.IsPlaying());
  EXPECT_FALSE(onObject.IsComplete());
  StepFrames(20);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, StaleHandlesAreInertOnceTheirSlotIsReused) {
  Tween first = Level(1.f, 0.2f);
  StepFrames(2);
  ASSERT_TRUE(first.IsComplete());
  int completions = 0;
  Tween second = Level(3.f, 1.f).OnComplete([&] { ++completions; });
  ASSERT_EQ(tweens.PoolSize(), 1u);  // the same slot

  first.Kill();
  first.Complete();
  first.SetDelay(10.f).SetLoops(-1).SetEase(Ease::InBack).OnComplete([&] { completions += 100; });
  EXPECT_FALSE(first.IsPlaying());
  EXPECT_TRUE(first.IsComplete());
  EXPECT_TRUE(second.IsPlaying());
  StepFrames(10);
  EXPECT_EQ(gauge->level, 3.f);
  EXPECT_EQ(completions, 1);

  // A killed handle stays "not complete" through later reuse; a null handle is inert.
  Tween killed = Level(1.f, 1.f);
  killed.Kill();
  for (int i = 0; i < 10; ++i)
    Level(1.f, 0.f);
  StepFrame();
  EXPECT_FALSE(killed.IsComplete());
  Tween none;
  none.SetDelay(1.f).Complete();
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_FALSE(none.IsComplete());
}

TEST_F(TweenTest, ACallbackStartsTheNextTweenOnTheSameTarget) {
  engine::Transform& t = BoxTransform();
  t.SetLocalPosition({0, 0, 0});
  Tween back;
  tweens.LocalMoveTo(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    back = tweens.LocalMoveTo(t, {0, 0, 0}, 0.5f).SetEase(Ease::Linear);
  });
  StepFrames(5);
  // Made inside Update: it has not moved yet, and starts from the first one's end.
  ASSERT_TRUE(back.IsPlaying());
  ExpectNear(t.LocalPosition(), {1, 0, 0});
  StepFrame();
  ExpectNear(t.LocalPosition(), {0.8f, 0, 0});

  // Completing by target completes only what was playing when the call began: the pop's
  // callback starts another pop, which keeps playing.
  int pops = 0;
  std::function<void()> pop = [&] {
    ++pops;
    tweens.LocalScaleTo(t, 2.f, 1.f).OnComplete(pop);
  };
  back.Kill();
  tweens.LocalScaleTo(t, 2.f, 1.f).OnComplete(pop);
  // A slot after the pop's, free for longer: the pool hands it to the next pop, so the call's
  // walk over the pool meets the new pop after completing the old one.
  tweens.LocalMoveTo(marker->GetTransform(), {1, 0, 0}, 1.f).Kill();
  ASSERT_EQ(tweens.PoolSize(), 2u);
  EXPECT_EQ(tweens.Complete(*box), 1);
  EXPECT_EQ(pops, 1);
  EXPECT_EQ(tweens.PlayingCount(), 1u);
}

TEST_F(TweenTest, CallbacksAndSettersMayEndAnyTweenThemselvesIncluded) {
  int completions = 0;
  Tween victim = Level(9.f, 5.f).OnComplete([&] { ++completions; });
  Tween killer;
  bool killerPlayingInItsCallback = true;
  killer = tweens.LocalMoveTo(BoxTransform(), {1, 0, 0}, 0.2f).OnComplete([&] {
    victim.Kill();
    killerPlayingInItsCallback = killer.IsPlaying();
  });
  // A setter that completes its own tween the first time it runs.
  Tween selfCompleting;
  int setterCalls = 0;
  selfCompleting = tweens
                       .FloatTo(
                           *gauge, [] { return 0.f; },
                           [&](float) {
                             ++setterCalls;
                             selfCompleting.Complete();
                           },
                           1.f, 1.f)
                       .OnComplete([&] { ++completions; });
  StepFrames(3);
  EXPECT_FALSE(victim.IsPlaying());
  EXPECT_FALSE(killerPlayingInItsCallback);
  EXPECT_TRUE(killer.IsComplete());
  EXPECT_TRUE(selfCompleting.IsComplete());
  EXPECT_EQ(setterCalls, 1);  // a setter is not re-entered by its own tween's Complete
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.PlayingCount(), 0u);
}

TEST_F(TweenTest, FailuresAreLoggedAndFallBack) {
  engine::LogCapture log;
  // No setter: a null handle. A negative length: instant.
  EXPECT_FALSE(tweens
                   .FloatTo(
                       *gauge, [] { return 0.f; }, nullptr, 1.f, 1.f)
                   .IsPlaying());
  Tween instant = Level(4.f, -1.f);
  // Game code that throws ends its own tween only.
  Tween throwing = tweens.FloatTo(
      *gauge, [] { return 0.f; }, [](float) { throw std::runtime_error("broken gauge"); }, 1.f,
      1.f);
  int completions = 0;
  Level(2.f, 0.1f).OnComplete([] { throw std::runtime_error("broken callback"); });
  tweens.LocalMoveTo(BoxTransform(), {1, 0, 0}, 0.3f).OnComplete([&] {
    ++completions;
    tweens.Update(clock);  // refused: no update inside an update
  });
  StepFrames(5);
  EXPECT_FALSE(throwing.IsPlaying());
  EXPECT_TRUE(instant.IsComplete());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Contains("Tweens::FloatTo: a getter and a setter are needed"));
  EXPECT_TRUE(log.Contains("Tweens: a tween's setter threw: broken gauge"));
  EXPECT_TRUE(log.Contains("Tweens: a tween's OnComplete threw: broken callback"));
  EXPECT_TRUE(log.Contains("Tweens::Update was called from inside a tween's own code"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Tweens: a tween's length: seconds must be 0 or more; 0 is used"),
            1u);
}

}  // namespace
}  // namespace tween_test
