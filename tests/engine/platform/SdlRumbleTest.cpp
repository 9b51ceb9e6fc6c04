// The rumble's patterns as the motor plays them.
#include <gtest/gtest.h>

#include "engine/platform/SdlRumble.h"

namespace {

using engine::HapticPattern;

TEST(SdlRumble, EachPatternIsPulsesInOrderThatTheMotorCanPlay) {
  for (const HapticPattern pattern :
       {HapticPattern::LightImpact, HapticPattern::RigidImpact, HapticPattern::Success}) {
    const auto pulses = engine::SdlRumble::Pulses(pattern);
    // Stops the test here on an empty pattern, since front() below needs at least one pulse.
    ASSERT_FALSE(pulses.empty());
    EXPECT_EQ(pulses.front().startMs, 0u) << "a pattern starts when it is played";
    for (std::size_t i = 0; i < pulses.size(); ++i) {
      EXPECT_GT(pulses[i].strength, 0.f);
      EXPECT_LE(pulses[i].strength, 1.f);
      EXPECT_GT(pulses[i].lengthMs, 0u);
      if (i > 0) {
        // Pulses may touch but not overlap: after one that starts at 0 and lasts 20 ms, the next
        // may start at 20 but not at 19.
        EXPECT_GE(pulses[i].startMs, pulses[i - 1].startMs + pulses[i - 1].lengthMs)
            << "pulses do not overlap";
      }
    }
  }
  EXPECT_GT(engine::SdlRumble::Pulses(HapticPattern::RigidImpact).front().strength,
            engine::SdlRumble::Pulses(HapticPattern::LightImpact).front().strength);
  // With at least two pulses here, the order check in the loop is sure to compare a pair.
  EXPECT_GT(engine::SdlRumble::Pulses(HapticPattern::Success).size(), 1u);
}

}  // namespace
