// Timed routines: when waits end on each clock, starting and stopping from inside routines,
// ending with their owner, and exceptions.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScheduleFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace schedule_test {
namespace {

using engine::Routine;
using engine::RoutineId;
using engine::RoutineRunner;

enum class Wait { Scaled, Unscaled, Frame };

// Sets `*started` before the first wait, waits once, then records the frame it resumed in.
Routine WaitOnce(Wait wait, double seconds, const engine::Clock* clock, bool* started,
                 std::int64_t* resumedIn) {
  *started = true;
  if (wait == Wait::Scaled) {
    co_await engine::WaitSeconds(seconds);
  } else if (wait == Wait::Unscaled) {
    co_await engine::WaitUnscaledSeconds(seconds);
  } else {
    co_await engine::NextFrame{};
  }
  *resumedIn = clock->FrameCount();
}

// Sets `*freed` when its frame is destroyed.
Routine WaitForever(bool* freed, int* steps) {
  ScopeExit atExit([freed] { *freed = true; });
  for (;;) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

TEST_F(ScheduleTest, WaitsEndOnTheirOwnClockToTheMicrosecond) {
  constexpr std::int64_t kNever = -1;
  struct Case {
    Wait wait;
    double seconds;
    float timeScale;
    bool startInFrame1;  // at its per-frame step; otherwise before the first frame
    std::int64_t resumesInFrame;
  };
  const Case cases[] = {
      // Routines started in a frame wait for the next frame's Tick: 10 Ticks after frame 1.
      {Wait::Scaled, 1.0, 1.f, true, 11},
      {Wait::Scaled, 1.0, 1.f, false, 10},
      // 5 x 0.1 s and 3 x 0.1 s reach 0.5 s and 0.3 s exactly (in doubles they fall short).
      {Wait::Scaled, 0.5, 1.f, false, 5},
      {Wait::Scaled, 0.3, 1.f, false, 3},
      {Wait::Scaled, 1.0, 0.5f, false, 20},
      {Wait::Scaled, 0.2, 0.f, false, kNever},
      {Wait::Unscaled, 1.0, 0.f, false, 10},
      {Wait::Unscaled, 0.5, 0.5f, true, 6},
      // Waits of 0 or less do not suspend: they finish inside Start.
      {Wait::Scaled, 0.0, 1.f, false, 0},
      {Wait::Unscaled, -1.0, 1.f, true, 1},
      {Wait::Frame, 0.0, 0.f, false, 1},
      {Wait::Frame, 0.0, 1.f, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "wait " << static_cast<int>(c.wait) << " " << c.seconds << " s, scale "
                 << c.timeScale << ", in frame 1 " << c.startInFrame1);
    bool started = false;
    std::int64_t resumedIn = kNever;
    engine::Clock caseClock;
    caseClock.SetTimeScale(c.timeScale);
    RoutineRunner runner(caseClock);
    const auto start = [&] {
      runner.Start(*medic, WaitOnce(c.wait, c.seconds, &caseClock, &started, &resumedIn));
      EXPECT_TRUE(started);  // the code before the first wait runs inside Start
    };
    if (!c.startInFrame1) start();
    for (int frame = 1; frame <= 40; ++frame) {
      caseClock.BeginFrame(engine::ToMicroseconds(kFrame));
      if (frame == 1 && c.startInFrame1) start();
      runner.Tick(caseClock);
    }
    EXPECT_EQ(resumedIn, c.resumesInFrame);
    EXPECT_EQ(runner.Count(), c.resumesInFrame == kNever ? 1u : 0u);
  }
}

Routine WaitForFlag(const bool* flag, int* checks, bool* resumed) {
  auto ready = [flag, checks] {
    ++*checks;
    return *flag;
  };
  co_await engine::WaitUntil(ready);
  *resumed = true;
}

TEST_F(ScheduleTest, WaitUntilAsksOnceAtTheStartAndOnceAFrame) {
  bool flag = false;
  int checks = 0;
  bool resumed = false;
  routines.Start(*medic, WaitForFlag(&flag, &checks, &resumed));
  EXPECT_EQ(checks, 1);
  StepFrames(3);
  EXPECT_EQ(checks, 4);
  EXPECT_FALSE(resumed);
  flag = true;
  StepFrame();
  EXPECT_EQ(checks, 5);
  EXPECT_TRUE(resumed);

  resumed = false;
  routines.Start(*medic, WaitForFlag(&flag, &checks, &resumed));
  EXPECT_TRUE(resumed);  // already true: no suspension
  EXPECT_EQ(routines.Count(), 0u);
}

TEST_F(ScheduleTest, RoutinesEndWithTheirOwnerBeforeItIsFreed) {
  enum class End { DestroyObject, DestroyComponent, StopAll };
  for (End how : {End::DestroyObject, End::DestroyComponent, End::StopAll}) {
    SCOPED_TRACE(static_cast<int>(how));
    Medic& mine = scenes.Active()->CreateObject("Casualty").AddComponent<Medic>();
    Medic& theirs = scenes.Active()->CreateObject("Bystander").AddComponent<Medic>();
    int minePulses = 0;
    int theirPulses = 0;
    std::string mineAtExit;
    std::string theirsAtExit;
    routines.Start(mine, mine.Pulse(0.2, &minePulses, &mineAtExit));
    routines.Start(theirs, theirs.Pulse(0.2, &theirPulses, &theirsAtExit));
    StepFrames(3);
    EXPECT_EQ(minePulses, 2);  // at the start and at 0.2 s

    StepFrame(kFrame, [&] {
      if (how == End::DestroyObject) engine::Destroy(mine.Object());
      if (how == End::DestroyComponent) engine::Destroy(mine);
      if (how == End::StopAll) routines.StopAll(mine);
    });
    // The frame's locals went while the owner was still there to read.
    EXPECT_EQ(mineAtExit, "Casualty");
    EXPECT_TRUE(theirsAtExit.empty());
    EXPECT_EQ(routines.Count(), 1u);
    StepFrames(10);
    EXPECT_EQ(minePulses, how == End::StopAll ? 2 : 3);  // Destroy waits for the end of frame 4
    EXPECT_EQ(theirPulses, 8);
    routines.StopAll(theirs);  // its frame points at this iteration's locals
  }
}

TEST_F(ScheduleTest, ARoutineOfAFreedOwnerNeverResumesEvenWhenNobodyDroppedIt) {
  RoutineRunner unhooked(clock);
  bool freed = false;
  int steps = 0;
  unhooked.Start(*medic, WaitForever(&freed, &steps));
  engine::Destroy(medic->Object());
  StepFrame();
  unhooked.Tick(clock);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(freed);
  EXPECT_EQ(unhooked.Count(), 0u);
}

enum class Ending { StopSelf, StopAllOfOwner, DestroyOwner };

// Ends itself the way it is told on its first resume, then goes on to its next wait.
Routine EndsItself(Ending how, RoutineRunner* runner, Medic* owner, const RoutineId* self,
                   bool* freed, int* stepsAfter) {
  ScopeExit atExit([freed] { *freed = true; });
  co_await engine::NextFrame{};
  if (how == Ending::StopSelf) runner->Stop(*self);
  if (how == Ending::StopAllOfOwner) runner->StopAll(*owner);
  if (how == Ending::DestroyOwner) engine::Destroy(owner->Object());
  ++*stepsAfter;  // still runs: the routine is only ended at its next wait
  co_await engine::NextFrame{};
  ++*stepsAfter;
  co_await engine::NextFrame{};
  ++*stepsAfter;
}

TEST_F(ScheduleTest, ARoutineCanEndItselfSafely) {
  for (Ending how : {Ending::StopSelf, Ending::StopAllOfOwner, Ending::DestroyOwner}) {
    SCOPED_TRACE(static_cast<int>(how));
    Medic& owner = scenes.Active()->CreateObject("Casualty").AddComponent<Medic>();
    bool freed = false;
    int stepsAfter = 0;
    RoutineId id = 0;
    id = routines.Start(owner, EndsItself(how, &routines, &owner, &id, &freed, &stepsAfter));
    // Ended at its next wait, or (a destroyed owner) at the end of the frame: never resumed again.
    StepFrame();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(routines.IsRunning(id));
    StepFrames(3);
    EXPECT_EQ(stepsAfter, 1);
    EXPECT_EQ(routines.Count(), 0u);
  }
}

// Stops `*victim` on its first resume.
Routine StopsAnother(RoutineRunner* runner, const RoutineId* victim) {
  co_await engine::NextFrame{};
  runner->Stop(*victim);
}

TEST_F(ScheduleTest, StoppingAnotherRoutineEndsItAtOnce) {
  bool freed = false;
  int steps = 0;
  RoutineId victim = 0;
  routines.Start(*medic, StopsAnother(&routines, &victim));
  victim = routines.Start(*other, WaitForever(&freed, &steps));  // later in the list
  StepFrame();
  EXPECT_TRUE(freed);
  EXPECT_EQ(steps, 1);  // not resumed in the Tick that stopped it
  EXPECT_EQ(routines.Count(), 0u);
}

// Starts a routine on its first resume.
Routine StartsAnother(RoutineRunner* runner, const Medic* owner, const engine::Clock* clock,
                      bool* started, std::int64_t* resumedIn) {
  co_await engine::NextFrame{};
  runner->Start(*owner, WaitOnce(Wait::Frame, 0.0, clock, started, resumedIn));
}

TEST_F(ScheduleTest, RoutinesStartedAtTheCallOrRoutineStepWaitForTheNextTick) {
  for (bool fromCall : {false, true}) {
    SCOPED_TRACE(fromCall ? "started by a scheduled call" : "started by a routine");
    bool started = false;
    std::int64_t resumedIn = -1;
    StepFrame(kFrame, [&] {
      if (fromCall) {
        calls.Schedule(*medic, "start", 0.0, [&] {
          routines.Start(*medic, WaitOnce(Wait::Frame, 0.0, &clock, &started, &resumedIn));
        });
      } else {
        routines.Start(*medic, StartsAnother(&routines, medic, &clock, &started, &resumedIn));
      }
    });
    if (!fromCall) StepFrame();  // the starter itself waits a frame first
    const std::int64_t startedIn = clock.FrameCount();
    EXPECT_TRUE(started);
    EXPECT_EQ(resumedIn, -1);
    StepFrame();
    EXPECT_EQ(resumedIn, startedIn + 1);
  }
}

enum class Throw { BeforeFirstWait, AfterAWait, InCondition };

Routine Throws(Throw where) {
  if (where == Throw::BeforeFirstWait) throw std::runtime_error("no pulse");
  auto condition = [where]() -> bool {
    if (where == Throw::InCondition) throw std::runtime_error("no pulse");
    return true;
  };
  co_await engine::NextFrame{};
  co_await engine::WaitUntil(condition);
  throw std::runtime_error("no pulse");
}

TEST_F(ScheduleTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  for (Throw where : {Throw::BeforeFirstWait, Throw::AfterAWait, Throw::InCondition}) {
    SCOPED_TRACE(static_cast<int>(where));
    engine::LogCapture log;
    bool freed = false;
    int steps = 0;
    routines.Start(*other, WaitForever(&freed, &steps));
    const RoutineId id = routines.Start(*medic, Throws(where));
    StepFrames(3);
    EXPECT_FALSE(routines.IsRunning(id));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Timed routine " + std::to_string(id) + " of Medic ended by an exception: no pulse");
    EXPECT_EQ(steps, 4);  // the other routine went on every frame
    routines.StopAll(*other);
    EXPECT_TRUE(freed);
  }
}

TEST_F(ScheduleTest, TheRunnerDestroysTheFramesLeftWhenItGoes) {
  bool freed = false;
  int steps = 0;
  {
    RoutineRunner runner(clock);
    runner.Start(*medic, WaitForever(&freed, &steps));
    EXPECT_FALSE(freed);
  }
  EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace schedule_test
