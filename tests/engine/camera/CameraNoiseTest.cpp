// The noise itself: a seed always shakes the same way, different seeds differently, and the
// offsets stay within their amplitudes and change smoothly with the phase.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CameraFixture.h"
#include "engine/camera/CameraNoise.h"
#include "engine/scene/LoadedScenes.h"

namespace {

// Three noise components are built in one scene with seeds 1, 1 and 2, and the tests drive them by
// hand through Advance, with no host or camera brain. They sit in `noises` in creation order, so
// indices 0 and 1 must agree while index 2 must part from them. Each Advance takes a time step and
// a frame number, moves the phase, and the offsets are then read back.
struct NoiseFixture : ::testing::Test {
  engine::LoadedScenes scenes;
  std::vector<engine::CameraNoise*> noises;

  void SetUp() override {
    scenes.Builds().Add("scenes/test/Noise.scene", [this](engine::Scene& s) {
      for (const std::uint32_t seed : {1u, 1u, 2u}) {
        auto& n = s.CreateObject("Shaky").AddComponent<engine::CameraNoise>();
        n.seed = seed;
        n.amplitudeGain = 1.f;
        n.frequencyGain = 1.f;
        noises.push_back(&n);
      }
    });
    scenes.LoadNow(0);
  }
};

TEST_F(NoiseFixture, DeterministicForASeedAndDifferentAcrossSeeds) {
  bool differs = false;
  // The frame number has to rise with each step, because an Advance that repeats a frame leaves
  // the phase where it was.
  for (std::int64_t frame = 1; frame <= 50; ++frame) {
    for (auto* n : noises)
      n->Advance(1.f / 30.f, frame);
    ASSERT_EQ(noises[0]->PositionOffset(), noises[1]->PositionOffset());
    ASSERT_EQ(noises[0]->RotationOffset(), noises[1]->RotationOffset());
    differs = differs || noises[0]->PositionOffset() != noises[2]->PositionOffset();
  }
  EXPECT_TRUE(differs);
}

TEST_F(NoiseFixture, OffsetsStayWithinTheAmplitudesAndChangeSmoothly) {
  engine::CameraNoise& n = *noises[0];
  n.positionAmplitude = 0.5f;
  n.rotationAmplitude = 4.f;
  glm::vec3 last = n.PositionOffset();
  for (std::int64_t frame = 1; frame <= 600; ++frame) {
    n.Advance(0.01f, frame);
    const glm::vec3 p = n.PositionOffset();
    const glm::vec3 r = n.RotationOffset();
    for (int i = 0; i < 3; ++i) {
      ASSERT_LE(std::abs(p[i]), 0.5f + 1e-6f);
      ASSERT_LE(std::abs(r[i]), 4.f + 1e-5f);
      // The bound allows 0.01 of phase per step, about 0.068 here; a higher frequency or gain
      // would need a wider one.
      ASSERT_LE(std::abs(p[i] - last[i]), 0.5f * camera_testing::kNoiseMaxSlope * 0.01f);
    }
    last = p;
  }
}

TEST_F(NoiseFixture, PhaseRunsAtFrequencyTimesGainOncePerFrame) {
  engine::CameraNoise& n = *noises[0];
  n.frequency = 2.f;
  n.frequencyGain = 1.5f;
  n.Advance(0.5f, 1);
  n.Advance(0.5f, 1);  // a second brain in the same frame
  // 0.5 s × 2 × 1.5 gives 1.5; counting the repeated frame would give 3.
  EXPECT_DOUBLE_EQ(n.Phase(), 1.5);
  n.frequencyGain = 0.f;
  n.Advance(0.5f, 2);
  EXPECT_DOUBLE_EQ(n.Phase(), 1.5);
}

}  // namespace
