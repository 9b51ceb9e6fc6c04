// The motion effects together in one scene, stepped by the host's frame: a shake that follows its
// curve back to rest, pulses that count, a to-and-fro, spins in place and in orbit, and a delayed
// destruction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/host/DevelopmentBuildScope.h"
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"
#include "utils/AutoRotate.h"
#include "utils/DelayedDestroy.h"
#include "utils/PingPongScaleTweener.h"
#include "utils/PingPongTranslate.h"
#include "utils/ShakeObject.h"

namespace {

class MotionEffectsTest : public testing_support::HostFixture {
 protected:
  MotionEffectsTest() {
    frameSeconds = 0.05;  // one jitter step a frame at the default frequency
    engine::BuildList list;
    list.Add("scenes/test/Motion.scene", [this](engine::Scene& s) {
      engine::SceneObject& shaken = s.CreateObject("Shaken");
      shaken.GetTransform().SetLocalPosition(kRest);
      shake = &shaken.AddComponent<ShakeObject>();

      pulse = &s.CreateObject("Pulse").AddComponent<PingPongScaleTweener>();
      pulse->Init(glm::vec3(1.f), glm::vec3(2.f), 0.5f, linear);
      pulse->GetTransform().SetLocalScale(glm::vec3(1.f));

      slide = &s.CreateObject("Slide").AddComponent<PingPongTranslate>();
      slide->targetLocalPosition = {1.f, 0.f, 0.f};
      slide->firstMovementDuration = 1.f;
      slide->secondMovementDuration = 0.5f;

      spin = &s.CreateObject("Spin").AddComponent<AutoRotate>();
      spin->rotation = {0.f, 45.f, 0.f};
      spin->speed = {2.f, 2.f, 2.f};

      engine::SceneObject& centre = s.CreateObject("Centre");
      centre.GetTransform().SetPosition({0.f, 0.f, 5.f});
      engine::SceneObject& moon = s.CreateObject("Moon");
      moon.GetTransform().SetPosition({1.f, 0.f, 5.f});
      orbit = &moon.AddComponent<AutoRotate>();
      orbit->center = &centre;
      orbit->rotation = {0.f, 3.f, 0.f};  // only its direction counts
      orbit->speed = {0.f, 90.f, 0.f};    // 90 degrees a second

      doomed = &s.CreateObject("Doomed");
      doomed->AddComponent<DelayedDestroy>();
    });
    MakeHost(std::move(list));
    Host().Start(0);
  }

  static constexpr glm::vec3 kRest{0.f, 1.f, 2.f};
  const engine::Curve linear{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}};

  ShakeObject* shake = nullptr;
  PingPongScaleTweener* pulse = nullptr;
  PingPongTranslate* slide = nullptr;
  AutoRotate* spin = nullptr;
  AutoRotate* orbit = nullptr;
  engine::Ref<engine::SceneObject> doomed;
};

float Offset(const ShakeObject& s) {
  return glm::length(s.GetTransform().LocalPosition() - glm::vec3(0.f, 1.f, 2.f));
}

TEST_F(MotionEffectsTest, AShakeFollowsItsCurveAndEndsExactlyAtRest) {
  shake->Shake(1.f);
  // Twenty steps of 0.05 s: the curve falls from 1 to 0, so the early steps may reach 0.2 and
  // the late ones hardly move.
  std::vector<float> offsets;
  for (int i = 0; i < 20; ++i) {
    StepFrames(1);
    offsets.push_back(Offset(*shake));
    ASSERT_TRUE(shake->IsShaking()) << i;
  }
  float early = 0.f, late = 0.f;
  for (int i = 0; i < 5; ++i) early = std::max(early, offsets[i]);
  for (int i = 15; i < 20; ++i) late = std::max(late, offsets[i]);
  for (float o : offsets) EXPECT_LE(o, 0.2f + 1e-6f);
  EXPECT_GT(early, late);
  EXPECT_LE(late, 0.2f * 0.25f + 1e-6f);
  // The first step past one second puts it back, exactly, and stops.
  StepFrames(1);
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
  EXPECT_FALSE(shake->IsShaking());
}

TEST_F(MotionEffectsTest, AShakeAgainRestartsTheClockButKeepsTheFirstRest) {
  shake->Shake(1.f);
  StepFrames(10);
  ASSERT_NE(shake->GetTransform().LocalPosition(), kRest);
  shake->Shake(1.f);  // from a jittered position
  EXPECT_EQ(shake->RestPosition(), kRest);
  StepFrames(19);  // 0.95 s after the second call, 1.45 s after the first
  EXPECT_TRUE(shake->IsShaking());
  StepFrames(2);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
}

TEST_F(MotionEffectsTest, AddDurationLengthensTheShake) {
  shake->Shake(1.f);
  StepFrames(4);
  shake->AddDuration(2.f);
  StepFrames(54);  // 2.9 s
  EXPECT_TRUE(shake->IsShaking());
  StepFrames(4);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
}

TEST_F(MotionEffectsTest, FrozenAxesNeverMoveAndCancelPutsItBack) {
  shake->_FreezeX = true;
  shake->_FreezeZ = true;
  shake->Shake(1.f);
  for (int i = 0; i < 8; ++i) {
    StepFrames(1);
    EXPECT_EQ(shake->GetTransform().LocalPosition().x, kRest.x);
    EXPECT_EQ(shake->GetTransform().LocalPosition().z, kRest.z);
  }
  shake->CancelShake();
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
  StepFrames(3);
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
}

TEST_F(MotionEffectsTest, AShakeOfNoLengthEndsAtItsFirstStep) {
  shake->Shake(0.f);
  StepFrames(1);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(shake->GetTransform().LocalPosition(), kRest);
}

TEST_F(MotionEffectsTest, TheAKeyShakesOnlyInADevelopmentBuild) {
  Host().Input().Push(engine::InputEvent{engine::InputEvent::Type::Key, {}, "A"});
  StepFrames(1);
  EXPECT_FALSE(shake->IsShaking());
  engine::DevelopmentBuildScope dev(true);
  Host().Input().Push(engine::InputEvent{engine::InputEvent::Type::Key, {}, "A"});
  StepFrames(2);
  EXPECT_TRUE(shake->IsShaking());
  EXPECT_FLOAT_EQ(shake->Duration(), 3.f);
}

struct PulseCase {
  int repeat;
  int peaks;
};

class PulseCountTest : public MotionEffectsTest, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseCountTest, StartTweenRunsExactlyThatManyPulsesAndEndsAtRest) {
  pulse->StartTween(GetParam().repeat);
  int peaks = 0;
  for (int i = 0; i < 100; ++i) {  // 5 s
    StepFrames(1);
    if (pulse->GetTransform().LocalScale().x == 2.f) ++peaks;
  }
  EXPECT_EQ(peaks, GetParam().peaks);
  EXPECT_EQ(pulse->GetTransform().LocalScale(), glm::vec3(1.f));
  EXPECT_FALSE(pulse->Started());
}

INSTANTIATE_TEST_SUITE_P(Repeats, PulseCountTest,
                         ::testing::Values(PulseCase{0, 0}, PulseCase{1, 1}, PulseCase{2, 2}));

TEST_F(MotionEffectsTest, StopDuringAForeverPulseGoesBackOnceAndStays) {
  pulse->StartTween(-1);
  StepFrames(30);  // 1.5 s: three halves done
  EXPECT_TRUE(pulse->Started());
  EXPECT_GT(pulse->GetTransform().LocalScale().x, 1.f);
  pulse->Stop(false);
  StepFrames(10);  // at most one half
  EXPECT_EQ(pulse->GetTransform().LocalScale(), glm::vec3(1.f));
  StepFrames(40);
  EXPECT_EQ(pulse->GetTransform().LocalScale(), glm::vec3(1.f));

  pulse->StartTween(-1);
  StepFrames(3);
  pulse->Stop(true);
  EXPECT_EQ(pulse->GetTransform().LocalScale(), glm::vec3(1.f));
  StepFrames(20);
  EXPECT_EQ(pulse->GetTransform().LocalScale(), glm::vec3(1.f));
}

TEST_F(MotionEffectsTest, TranslateRestsThenGoesToItsTargetAndBackForEver) {
  // The opening rest is made at the first frame and counts from the next, so the legs end on
  // frames 11 (rest), 31 (out, 1 s, the default out-quad ease), 41 (back, 0.5 s), 61 (out).
  StepFrames(11);
  EXPECT_EQ(slide->GetTransform().LocalPosition(), glm::vec3(0.f));
  StepFrames(10);
  EXPECT_NEAR(slide->GetTransform().LocalPosition().x, 0.75f, 1e-5f);
  StepFrames(10);
  EXPECT_NEAR(slide->GetTransform().LocalPosition().x, 1.f, 1e-5f);
  StepFrames(10);
  EXPECT_NEAR(slide->GetTransform().LocalPosition().x, 0.f, 1e-5f);
  StepFrames(20);
  EXPECT_NEAR(slide->GetTransform().LocalPosition().x, 1.f, 1e-5f);
}

TEST_F(MotionEffectsTest, AutoRotateSpinsInPlaceAndOrbitsACentre) {
  StepFrames(20);  // 1 s
  // In place: 45 x 2 degrees a second about its own y.
  EXPECT_NEAR(engine::EulerFromQuat(spin->GetTransform().Rotation()).y, 90.f, 0.05f);
  EXPECT_EQ(spin->GetTransform().Position(), glm::vec3(0.f));
  // In orbit: a quarter turn about +y takes (1, 0, 0) from the centre to (0, 0, -1).
  const glm::vec3 p = orbit->GetTransform().Position();
  EXPECT_NEAR(p.x, 0.f, 1e-4f);
  EXPECT_NEAR(p.z, 4.f, 1e-4f);
  EXPECT_NEAR(glm::length(p - glm::vec3(0.f, 0.f, 5.f)), 1.f, 1e-4f);
}

TEST_F(MotionEffectsTest, AnOrbitWithNoAxisStaysPut) {
  orbit->rotation = glm::vec3(0.f);
  StepFrames(5);
  EXPECT_EQ(orbit->GetTransform().Position(), glm::vec3(1.f, 0.f, 5.f));
}

TEST_F(MotionEffectsTest, DelayedDestroyGoesAboutThreeSecondsAfterCreation) {
  StepSeconds(2.9);
  EXPECT_TRUE(doomed);
  StepSeconds(0.2);
  EXPECT_FALSE(doomed);
}

TEST_F(MotionEffectsTest, DelayedDestroyReArmedWithZeroGoesOnTheNextFrame) {
  StepSeconds(1.0);
  doomed->GetComponent<DelayedDestroy>()->Init(0.f);
  EXPECT_TRUE(doomed);
  StepFrames(1);
  EXPECT_FALSE(doomed);
}

}  // namespace
