// Calls scheduled by name: when they run on scaled time, cancelling, repeating without drift,
// calls made from inside calls, and ending with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScheduleFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace schedule_test {
namespace {

using Journal = std::vector<std::string>;

// Steps clocks in frames of 0.1 s and records in which frame, or in what order, scheduled
// callbacks run. Tests that vary the time scale build their own Clock and ScheduledCalls, and the
// others go through the fixture's StepFrame. In both, the clock advances first, then per-frame
// code runs, then RunDue, so a call scheduled during a frame with no delay can still run in it.
// Expected frames follow from scaled time: at scale 0.5 a frame adds 0.05 s, so a delay of 0.3 s
// takes six frames.
TEST_F(ScheduleTest, CallsRunWhenTheirDelayOfScaledTimeHasPassed) {
  constexpr int kNever = -1;
  struct Case {
    float timeScale;
    double delay;
    int scheduledInFrame;  // 0: before the first frame; otherwise at that frame's per-frame step
    int runsInFrame;
  };
  // A delay of 0.25 falls between frames and runs at 0.3 s, in frame 3. Scheduled in frame 5, at
  // 0.5 s, a delay of 0.2 is due at 0.7 s, in frame 7. A negative delay acts like 0, and at scale
  // 0 the due time is never reached.
  const Case cases[] = {
      {1.f, 0.3, 0, 3},  {1.f, 0.25, 0, 3}, {1.f, 0.0, 0, 1},
      {1.f, -1.0, 0, 1}, {1.f, 0.2, 5, 7},  {1.f, 0.0, 5, 5},
      {0.5f, 0.3, 0, 6}, {0.5f, 0.2, 4, 8}, {0.f, 0.1, 0, kNever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", delay " << c.delay
                                      << ", scheduled in frame " << c.scheduledInFrame);
    engine::Clock caseClock;
    caseClock.SetTimeScale(c.timeScale);
    engine::ScheduledCalls caseCalls(caseClock);
    int ranInFrame = kNever;
    const auto schedule = [&] {
      caseCalls.Schedule(*medic, "bandage", c.delay,
                         [&] { ranInFrame = static_cast<int>(caseClock.FrameCount()); });
    };
    if (c.scheduledInFrame == 0) schedule();
    // Runs well past the latest expected frame, 8, so that a call meant never to run has time to
    // show itself.
    for (int frame = 1; frame <= 30; ++frame) {
      caseClock.BeginFrame(engine::ToMicroseconds(kFrame));
      if (frame == c.scheduledInFrame) schedule();
      caseCalls.RunDue(caseClock);
    }
    EXPECT_EQ(ranInFrame, c.runsInFrame);
  }
}

TEST_F(ScheduleTest, CancelTakesEveryCallOfThatNameAndOwnerOnly) {
  Journal ran;
  calls.Schedule(*medic, "bleed", 0.1, [&] { ran.push_back("medic.bleed"); });
  calls.Schedule(*medic, "bleed", 0.2, [&] { ran.push_back("medic.bleed"); });
  // Same owner and name as the two single calls above, so one Cancel has to take both kinds.
  calls.Repeat(*medic, "bleed", 0.1, 0.1, [&] { ran.push_back("medic.bleed"); });
  calls.Schedule(*medic, "pulse", 0.1, [&] { ran.push_back("medic.pulse"); });
  calls.Schedule(*other, "bleed", 0.1, [&] { ran.push_back("other.bleed"); });
  EXPECT_TRUE(calls.IsScheduled(*medic, "bleed"));

  calls.Cancel(*medic, "bleed");
  EXPECT_FALSE(calls.IsScheduled(*medic, "bleed"));
  EXPECT_TRUE(calls.IsScheduled(*medic, "pulse"));
  EXPECT_TRUE(calls.IsScheduled(*other, "bleed"));

  // Lasts 0.3 s, past the due times of all the cancelled calls, so one that survived would appear
  // in the journal.
  StepFrames(3);
  EXPECT_EQ(ran, (Journal{"medic.pulse", "other.bleed"}));
  // Calls that ran once are no longer scheduled.
  EXPECT_FALSE(calls.IsScheduled(*medic));
  EXPECT_FALSE(calls.IsScheduled(*other));

  calls.Repeat(*other, "breathe", 0.0, 1.0, [] {});
  calls.Schedule(*other, "bleed", 1.0, [] {});
  calls.CancelAll(*other);
  EXPECT_FALSE(calls.IsScheduled(*other));
}

TEST_F(ScheduleTest, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
  Journal ran;
  calls.Schedule(*medic, "late", 0.2, [&] { ran.push_back("late"); });
  // The two calls tied at 0.1 s have different owners, which shows that ties are not grouped by
  // owner.
  calls.Schedule(*other, "early", 0.1, [&] { ran.push_back("early 1"); });
  calls.Schedule(*medic, "early", 0.1, [&] { ran.push_back("early 2"); });
  calls.Schedule(*other, "later", 0.25, [&] { ran.push_back("later"); });
  // A single long frame makes all four calls due in the same RunDue, so their order comes from the
  // due times and not from the frames.
  StepFrame(0.3);
  EXPECT_EQ(ran, (Journal{"early 1", "early 2", "late", "later"}));
}

TEST_F(ScheduleTest, RepeatsKeepToTheirIntervalOverManyFrames) {
  std::vector<int> frames;
  calls.Repeat(*medic, "compress", 0.0, 0.25,
               [&] { frames.push_back(static_cast<int>(clock.FrameCount())); });
  StepFrames(100);
  // Due at 0, 0.25, 0.5, ... 10.0 s: 41 runs, each in the first 0.1 s frame that reaches it.
  // Counting from the frame it ran in instead would give one run every third frame.
  ASSERT_EQ(frames.size(), 41u);
  // The due times 0, 0.25, 0.5, 0.75, 1.0 and 1.25 s are first reached at 0.1, 0.3, 0.5, 0.8, 1.0
  // and 1.3 s, so the gaps alternate between two and three frames.
  EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 6),
            (std::vector<int>{1, 3, 5, 8, 10, 13}));
  // The last run is due at exactly 10.0 s, the end of frame 100; a clock that fell short by
  // rounding would lose it.
  EXPECT_EQ(frames.back(), 100);
}

TEST_F(ScheduleTest, RepeatsRunAtMostOnceAFrameAndWaitWhileTimeIsStopped) {
  struct Case {
    double interval;
    float timeScale;
    int runsIn10Frames;
  };
  // With an interval of 0.03 s some 33 runs fall due in the 1 s simulated, yet only 10 happen.
  // Intervals of 0 or less would be due again at once, so the limit of one run a frame is what
  // ends each RunDue.
  const Case cases[] = {
      {0.03, 1.f, 10},  // behind after every frame: catches up one run per frame
      {0.0, 1.f, 10},  {-1.0, 1.f, 10},
      {0.0, 0.f, 1},  // due at once, then waits for scaled time to move
      {0.2, 0.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "interval " << c.interval << ", scale " << c.timeScale);
    engine::Clock caseClock;
    caseClock.SetTimeScale(c.timeScale);
    engine::ScheduledCalls caseCalls(caseClock);
    int runs = 0;
    caseCalls.Repeat(*medic, "monitor", 0.0, c.interval, [&] { ++runs; });
    for (int frame = 0; frame < 10; ++frame) {
      caseClock.BeginFrame(engine::ToMicroseconds(kFrame));
      caseCalls.RunDue(caseClock);
    }
    EXPECT_EQ(runs, c.runsIn10Frames);
  }
}

TEST_F(ScheduleTest, CallsMadeInsideACallWaitForTheNextFrameAndCancelsTakeEffectAtOnce) {
  engine::LogCapture log;
  Journal ran;
  calls.Schedule(*medic, "first", 0.0, [&] {
    ran.push_back("first");
    // Already due when it is added, but a pass does not take up calls made during it; otherwise a
    // call that reschedules itself with no delay would keep the pass going forever.
    calls.Schedule(*medic, "now", 0.0, [&] { ran.push_back("now"); });
    calls.Schedule(*other, "past", -1.0, [&] { ran.push_back("past"); });
    calls.Cancel(*other, "doomed");
    // Rescheduling its own name from inside itself is allowed.
    calls.Schedule(*medic, "first", 0.1, [&] { ran.push_back("first again"); });
  });
  // Due at the same time as "first" but scheduled after it, so the cancel inside "first" arrives
  // before its turn in the same pass.
  calls.Schedule(*other, "doomed", 0.0, [&] { ran.push_back("doomed"); });

  StepFrame();
  EXPECT_EQ(ran, Journal{"first"});
  StepFrame();
  // "past" follows "now", so its negative delay did not move it ahead: both count as due at once
  // and keep scheduling order. "first again" is due at 0.1 + 0.1 s, which this second frame just
  // reaches.
  EXPECT_EQ(ran, (Journal{"first", "now", "past", "first again"}));
  EXPECT_TRUE(log.Lines().empty());  // the cancelled call was skipped, not called empty
}

TEST_F(ScheduleTest, ARepeatCanCancelItself) {
  int runs = 0;
  calls.Repeat(*medic, "squeeze", 0.0, 0.1, [&] {
    // Cancels the repeat while its own callback is running, so it must not be queued again
    // afterwards. Left alone it would run in all 10 frames.
    if (++runs == 3) calls.Cancel(*medic, "squeeze");
  });
  StepFrames(10);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(calls.IsScheduled(*medic));
}

TEST_F(ScheduleTest, CallsEndWithTheirOwnerAndReleaseWhatTheyCaptured) {
  int medicRuns = 0;
  int otherRuns = 0;
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = captured;
  calls.Schedule(*medic, "heal", 0.5, [&medicRuns, captured] { ++medicRuns; });
  calls.Repeat(*medic, "check", 0.0, 0.1, [&] { ++medicRuns; });
  calls.Repeat(*other, "check", 0.0, 0.1, [&] { ++otherRuns; });
  // The copy held by the scheduled callback is now the only owner, so the weak pointer expires
  // exactly when that callback is destroyed.
  captured.reset();

  // The object is only marked before the call step, so "check" still runs once in this frame.
  // EndFrame then destroys the component, and the fixture's handler drops its calls, including
  // "heal", which was not yet due.
  StepFrame(kFrame, [&] { engine::Destroy(medic->Object()); });  // carried out at end of frame
  EXPECT_EQ(medicRuns, 1);
  EXPECT_TRUE(watch.expired());
  StepFrames(10);
  EXPECT_EQ(medicRuns, 1);
  // One run in the frame of the destruction and ten after it: the other owner's calls are
  // untouched.
  EXPECT_EQ(otherRuns, 11);
}

TEST_F(ScheduleTest, ACallOfAFreedOwnerNeverRunsEvenWhenNobodyDroppedIt) {
  // The fixture's destroy handler only knows its own call list, so this one is never told of the
  // owner's end and has to notice it by itself in RunDue.
  engine::ScheduledCalls unhooked(clock);
  bool ran = false;
  unhooked.Schedule(*medic, "heal", 0.2, [&] { ran = true; });
  engine::Destroy(medic->Object());
  StepFrame();
  for (int frame = 0; frame < 5; ++frame) {
    // The clock reaches 0.2 s in the first pass, so the call is due each time RunDue is asked and
    // only the dead owner holds it back.
    StepFrame();
    unhooked.RunDue(clock);
  }
  EXPECT_FALSE(ran);
}

TEST_F(ScheduleTest, ACallThatThrowsIsLoggedAndARepeatThatThrowsStops) {
  engine::LogCapture log;
  int throws = 0;
  bool laterRan = false;
  calls.Repeat(*medic, "splint", 0.0, 0.1, [&] {
    ++throws;
    throw std::runtime_error("splint too short");
  });
  // Due in the same pass as the throwing call and after it, so it runs only if the exception is
  // caught for each call separately.
  calls.Schedule(*other, "later", 0.0, [&] { laterRan = true; });
  StepFrames(3);
  EXPECT_EQ(throws, 1);
  EXPECT_TRUE(laterRan);
  EXPECT_FALSE(calls.IsScheduled(*medic));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Scheduled call \"splint\" threw: splint too short"),
            1u);
}

}  // namespace
}  // namespace schedule_test
