// The clocks: scaled against unscaled time, the fixed physics step and time since a scene load.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace {

using engine::Clock;
using engine::ToMicroseconds;

TEST(Clock, ScaledTimeFollowsTheTimeScale) {
  Clock clock;
  clock.BeginFrame(ToMicroseconds(0.1));
  EXPECT_EQ(clock.TimeUs(), 100000);
  clock.SetTimeScale(0.f);
  EXPECT_EQ(clock.BeginFrame(ToMicroseconds(0.1)), 0);
  EXPECT_EQ(clock.DeltaUs(), 0);
  EXPECT_EQ(clock.UnscaledDeltaUs(), 100000);
  EXPECT_EQ(clock.TimeUs(), 100000);
  EXPECT_EQ(clock.UnscaledTimeUs(), 200000);
  clock.SetTimeScale(-2.f);
  EXPECT_EQ(clock.TimeScale(), 0.f);
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(ToMicroseconds(0.1));
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
  EXPECT_EQ(clock.FrameCount(), 3);
}

TEST(Clock, PhysicsStepsAreOwedInWholeFixedSteps) {
  Clock clock;  // 0.02 s steps
  int steps = 0;
  for (int i = 0; i < 60; ++i)
    steps += clock.BeginFrame(ToMicroseconds(1.0 / 60.0));
  EXPECT_EQ(steps, 50);  // 60 x 16667 us = 1.00002 s
  clock.SetInPhysicsStep(true);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.02f);
  clock.SetInPhysicsStep(false);
  // A long stall is not caught up all at once.
  EXPECT_EQ(clock.BeginFrame(ToMicroseconds(5.0)), 8);
}

TEST(Clock, TimeSinceSceneLoadRestartsAtTheLoad) {
  Clock clock;
  clock.BeginFrame(ToMicroseconds(1.0));
  clock.MarkSceneLoaded();
  clock.BeginFrame(ToMicroseconds(0.25));
  EXPECT_DOUBLE_EQ(clock.TimeSinceSceneLoad(), 0.25);
  EXPECT_DOUBLE_EQ(clock.Time(), 1.25);
}

}  // namespace
