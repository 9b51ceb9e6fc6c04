// Which virtual camera is live, how the brain blends between them, and when it says so.
#include <gtest/gtest.h>

#include <functional>

#include "CameraFixture.h"
#include "engine/scene/SceneObject.h"

namespace {

using camera_testing::AngleBetween;
using camera_testing::BrainFixture;
using engine::VirtualCamera;

class CameraBrainTest : public BrainFixture {};

TEST_F(CameraBrainTest, FirstLiveCameraIsACutAndAnnouncedOnce) {
  Step();
  EXPECT_EQ(brain->LiveCamera(), a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), a->GetTransform().Position());
  EXPECT_EQ(camera->fieldOfView, 40.f);
  Step(5);
  EXPECT_EQ(changes, std::vector<VirtualCamera*>{a});
}

TEST_F(CameraBrainTest, HighestPriorityThenMostRecentlyEnabledAndFallBackWhenTheLiveOneGoes) {
  brain->defaultBlendSeconds = 0.f;  // cuts: only the choice matters here
  Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    VirtualCamera* const* expected;
    int frames = 1;
  };
  const Case cases[] = {
      {"equal priority: the later enabled wins", [&] { b->SetEnabled(true); }, &b},
      {"the earlier re-enabled becomes the later",
       [&] {
         a->SetEnabled(false);
         a->SetEnabled(true);
       },
       &a},
      {"the live one disabled falls back", [&] { a->SetEnabled(false); }, &b},
      {"a lower priority loses even when later",
       [&] {
         c->priority = 5;
         c->SetEnabled(true);
       },
       &b},
      {"a higher priority wins", [&] { c->priority = 11; }, &c},
      {"the live one's object deactivated falls back", [&] { c->Object().SetActive(false); }, &b},
      {"equal priority again: the re-enabled one", [&] { a->SetEnabled(true); }, &a},
      // Still live at this frame's camera step, freed at its end: the next frame falls back.
      {"the live one destroyed falls back", [&] { engine::Destroy(a->Object()); }, &b, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.change();
    Step(k.frames);
    EXPECT_EQ(brain->LiveCamera(), *k.expected);
    EXPECT_EQ(changes.back(), *k.expected);
  }
  EXPECT_EQ(brain->LiveCamera(), b);
  b->SetEnabled(false);
  Step();
  EXPECT_EQ(brain->LiveCamera(), nullptr);
  EXPECT_EQ(changes.back(), nullptr);
  // One per change: the first cut, seven of the cases above (the lower priority changed nothing),
  // then none.
  EXPECT_EQ(changes.size(), 9u);
}

TEST_F(CameraBrainTest, BlendPassesTheHalfwayPoseAtHalfTimeAndEndsOnTheTarget) {
  Step();
  b->priority = 20;
  b->SetEnabled(true);
  Step();
  EXPECT_EQ(brain->LiveCamera(), b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), a->GetTransform().Position());  // the blend starts where we were
  EXPECT_EQ(changes.size(), 2u);

  Step(10);  // 1 s of the 2 s blend; the ease in-out is exactly 0.5 there
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), glm::vec3(5.f, 2.f, -1.f));
  EXPECT_NEAR(camera->fieldOfView, 60.f, 1e-5f);
  EXPECT_NEAR(AngleBetween(CameraRotation(), engine::QuatFromEuler({0.f, 45.f, 0.f})), 0.f, 0.05f);

  Step(3);  // eased: past halfway, the camera is more than its share of the way
  EXPECT_GT(CameraPosition().x, 6.5f);

  Step(7);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), b->GetTransform().Position());
  EXPECT_NEAR(AngleBetween(CameraRotation(), b->GetTransform().Rotation()), 0.f, 0.05f);
  EXPECT_EQ(camera->fieldOfView, 80.f);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CameraBrainTest, ABlendInterruptedStartsFromTheBlendedPose) {
  Step();
  b->priority = 20;
  b->SetEnabled(true);
  Step(11);
  const glm::vec3 midway = CameraPosition();
  ASSERT_EQ(midway, glm::vec3(5.f, 2.f, -1.f));
  c->priority = 30;
  c->SetEnabled(true);
  Step();
  EXPECT_EQ(brain->LiveCamera(), c);
  EXPECT_EQ(CameraPosition(), midway);  // no jump back to a or on to b
  Step(10);
  EXPECT_EQ(CameraPosition(), (midway + c->GetTransform().Position()) * 0.5f);
  Step(10);
  EXPECT_EQ(CameraPosition(), c->GetTransform().Position());
}

TEST_F(CameraBrainTest, AfterNothingWasLiveTheNextCameraIsACut) {
  Step();
  a->SetEnabled(false);
  Step(3);
  EXPECT_EQ(CameraPosition(), glm::vec3(0.f));  // stays put while none is live
  b->SetEnabled(true);
  Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(CameraPosition(), b->GetTransform().Position());
  EXPECT_EQ(changes, (std::vector<VirtualCamera*>{a, nullptr, b}));
}

TEST_F(CameraBrainTest, BlendTimeIsScaledUnlessTheBrainIgnoresTheTimeScale) {
  Step();
  b->priority = 20;
  b->SetEnabled(true);
  Step();
  Host().Time().SetTimeScale(0.f);
  Step(10);
  EXPECT_EQ(brain->BlendFraction(), 0.f);
  EXPECT_EQ(CameraPosition(), glm::vec3(0.f));
  brain->ignoreTimeScale = true;
  Step(10);
  EXPECT_EQ(CameraPosition(), glm::vec3(5.f, 2.f, -1.f));
}

TEST_F(CameraBrainTest, OneUpdatePerFrameEvenWhenCalledTwice) {
  Step();
  b->priority = 20;
  b->SetEnabled(true);
  Step();
  for (int i = 0; i < 10; ++i) {
    Step();
    brain->UpdateCameras(Host().Time());  // the host's camera step and a stray extra call
  }
  EXPECT_EQ(CameraPosition(), glm::vec3(5.f, 2.f, -1.f));
}

TEST_F(CameraBrainTest, FollowAndLookAtTrackTheirTargetsEveryFrame) {
  engine::Scene& scene = *Host().Scenes().Active();
  engine::SceneObject& patient = scene.CreateObject("Patient");
  patient.GetTransform().SetPosition({1.f, 0.f, 0.f});
  a->follow = &patient;
  a->lookAt = &patient;
  a->followOffset = {0.f, 2.f, -5.f};
  camera->screenSizeOverride = {1080, 1920};
  Step();
  EXPECT_EQ(CameraPosition(), glm::vec3(1.f, 2.f, -5.f));
  const glm::vec3 seen = camera->WorldToViewportPoint(patient.GetTransform().Position());
  EXPECT_NEAR(seen.x, 0.5f, 1e-5f);
  EXPECT_NEAR(seen.y, 0.5f, 1e-5f);

  patient.GetTransform().SetPosition({-3.f, 0.f, 4.f});
  Step();
  EXPECT_EQ(CameraPosition(), glm::vec3(-3.f, 2.f, -1.f));

  // A target destroyed leaves the camera where it was last put.
  engine::Destroy(patient);
  Step(2);
  EXPECT_EQ(CameraPosition(), glm::vec3(-3.f, 2.f, -1.f));
}

TEST_F(CameraBrainTest, NoiseAtGainZeroLeavesThePoseExactAndAtGainMovesItSmoothly) {
  auto& noise = a->Object().AddComponent<engine::CameraNoise>();
  noise.seed = 7;
  noise.frequencyGain = 3.f;  // running, but with no amplitude
  const glm::quat still = a->GetTransform().Rotation();
  for (int i = 0; i < 20; ++i) {
    Step();
    ASSERT_EQ(CameraPosition(), glm::vec3(0.f));
    ASSERT_EQ(CameraRotation(), still);
  }
  noise.amplitudeGain = 0.1f;
  frameSeconds = 1.0 / 60.0;
  glm::vec3 last = CameraPosition();
  float moved = 0.f;
  for (int i = 0; i < 60; ++i) {
    Step();
    const glm::vec3 now = CameraPosition();
    EXPECT_LE(glm::length(now), 0.1f * std::sqrt(3.f) + 1e-5f);  // 0.1 m per axis at most
    // At 3 Hz a frame moves the noise 0.05 units; a jitter that is not smooth jumps further than
    // its steepest slope allows.
    EXPECT_LE(glm::length(now - last),
              0.1f * std::sqrt(3.f) * camera_testing::kNoiseMaxSlope * 0.05f);
    moved += glm::length(now - last);
    last = now;
  }
  EXPECT_GT(moved, 0.05f);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(0.f));  // the virtual camera itself stays
  EXPECT_GT(AngleBetween(CameraRotation(), still), 0.f);
}

}  // namespace
