// The wake-up step: its timeline of camera move, face, chest and breathing, SUCCESS without a
// hand-over, the step without the wake-up, and the camera picked by the body's orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "content/doll/Doll.h"
#include "content/steps/WakeUp.h"
#include "core/GlobalStateManager.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "gameplay/steps/StepManager.h"
#include "gameplay/wakeup/WakeUpStep.h"
#include "support/HostFixture.h"

namespace {

using engine::RigidBodyConstraints;

constexpr glm::vec3 kCamStart{1.f, 2.f, 3.f};
constexpr glm::vec3 kOffset{0.f, -0.5f, 0.25f};

class WakeUp : public testing_support::HostFixture {
 protected:
  WakeUpStep* step = nullptr;
  engine::BlendShapeMesh* mesh = nullptr;
  engine::SceneObject* chest = nullptr;
  engine::SceneObject* head = nullptr;
  engine::RigidBody* hair = nullptr;
  engine::VirtualCamera* left = nullptr;
  engine::VirtualCamera* right = nullptr;
  StepManager* manager = nullptr;

  // A body lying along +x (head at +x unless `inverted`), two face cameras, and the step as the
  // sequencer's only one (held back, so that each test starts it at a known time).
  void Build(const std::function<void(WakeUpStep&)>& tune = {}, bool inverted = false) {
    TearDown();  // one host at a time, so that a test may build again
    frameSeconds = 0.01;
    engine::BuildList list;
    list.Add("scenes/test/WakeUp.scene", [&, inverted](engine::Scene& s) {
      s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& root = s.CreateObject("Doll");
      chest = &s.CreateObject("Chest", &root);
      head = &s.CreateObject("Head", &root);
      head->GetTransform().SetLocalPosition({inverted ? -0.4f : 0.4f, 0.f, 0.f});
      engine::SceneObject& strand = s.CreateObject("Hair", &root);
      strand.AddComponent<Hair>();
      hair = &strand.AddComponent<engine::RigidBody>();
      hair->useGravity = false;
      hair->constraints = RigidBodyConstraints::FreezeAll;
      auto& body = root.AddComponent<BodyRef>();
      body.Head = head;
      body.Chest = chest;
      mesh = &s.CreateObject("BodyMesh", chest).AddComponent<engine::BlendShapeMesh>(6);

      for (engine::VirtualCamera** cam : {&left, &right}) {
        engine::SceneObject& o = s.CreateObject(cam == &left ? "LeftCam" : "RightCam");
        o.GetTransform().SetLocalPosition(kCamStart);
        o.SetActive(false);
        *cam = &o.AddComponent<engine::VirtualCamera>();
      }
      engine::SceneObject& steps = s.CreateObject("Steps");
      step = &s.CreateObject("WakeUp", &steps).AddComponent<WakeUpStep>();
      step->LEFTCam = left;
      step->RIGHTCam = right;
      step->SkinnedMesh = mesh;
      step->CameraOffset = kOffset;
      step->ShowText = "Watch";
      if (tune) tune(*step);
      manager = &steps.AddComponent<StepManager>();
      manager->Steps = {step};
      manager->StartDelay = 1000.f;
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(1);
  }

  GameState State() const { return GlobalStateManager::Instance()->CurrentGameState(); }
  float Weight(int shape) const { return mesh->GetWeight(shape); }
  glm::vec3 CamAt() const { return right->GetTransform().Position(); }
  float ChestPitch() const {
    const float x = chest->GetTransform().LocalEulerAngles().x;
    return x > 180.f ? x - 360.f : x;
  }
};

TEST_F(WakeUp, TheDefaultTimelineEndsTheLevelAtTwoSecondsAndTheFacePlaysOn) {
  Build();
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kEyesClosedShape), 100.f) << "closed from the first frame";
  step->StartStep();
  EXPECT_TRUE(right->Object().ActiveSelf());
  EXPECT_FALSE(left->Object().ActiveSelf());

  StepSeconds(0.99);
  EXPECT_EQ(CamAt(), kCamStart);
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kEyesClosedShape), 100.f);
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kBreathShape), 0.f);
  EXPECT_FLOAT_EQ(ChestPitch(), 0.f);
  EXPECT_EQ(hair->constraints, RigidBodyConstraints::FreezeAll);

  StepSeconds(0.11);  // 1.1: half-way through the camera move, the eyes opening
  EXPECT_NE(CamAt(), kCamStart);
  EXPECT_NE(CamAt(), kCamStart + kOffset);
  EXPECT_LT(Weight(WakeUpStep::kEyesClosedShape), 100.f);
  EXPECT_GT(Weight(WakeUpStep::kEyesClosedShape), 0.f);
  EXPECT_EQ(hair->constraints, RigidBodyConstraints::None) << "the hair is freed";
  EXPECT_GT(ChestPitch(), 0.f);

  StepSeconds(0.2);  // 1.3: camera in, chest at the top of its jerk
  EXPECT_EQ(CamAt(), kCamStart + kOffset);
  EXPECT_NEAR(ChestPitch(), 30.f, 0.01f);
  StepSeconds(0.2);  // 1.5: chest settled back, half a breath in
  EXPECT_NEAR(ChestPitch(), 15.f, 0.01f);
  EXPECT_NEAR(Weight(WakeUpStep::kBreathShape), 40.f, 1.f);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kSurpriseShape), 0.f);

  StepSeconds(0.5);  // 2.0
  EXPECT_EQ(State(), GameState::SUCCESS);
  StepFrames(1);  // the weights show what the tweens set a frame before
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kEyesClosedShape), 0.f);
  EXPECT_TRUE(step->IsActive()) << "the step never ends itself";
  EXPECT_TRUE(right->Object().ActiveSelf());
  EXPECT_EQ(manager->StepIndex(), 0);
  EXPECT_LT(Weight(WakeUpStep::kSurpriseShape), 5.f) << "startled from 2 s on";

  StepSeconds(0.99);  // 3.0
  EXPECT_GT(Weight(WakeUpStep::kSurpriseShape), 40.f);
  EXPECT_LT(Weight(WakeUpStep::kSurpriseShape), 100.f);
  StepSeconds(1.01);  // 4.01
  EXPECT_FLOAT_EQ(Weight(WakeUpStep::kSurpriseShape), 100.f);

  // The breathing goes on, one breath a second.
  float most = 0.f, least = 100.f;
  for (int i = 0; i < 100; ++i) {
    StepFrames(1);
    most = std::max(most, Weight(WakeUpStep::kBreathShape));
    least = std::min(least, Weight(WakeUpStep::kBreathShape));
  }
  EXPECT_GT(most, 39.f);
  EXPECT_LT(least, 1.f);
}

// The jerk turns the chest from wherever it lay: a chest lying a quarter turn round (as a body
// laid by the player does) tilts by the jerk's angle about its own x, never by the turn.
TEST_F(WakeUp, TheChestJerksFromTheTurnItLayIn) {
  Build();
  const glm::quat lying = engine::QuatFromEuler({0.f, 90.f, 5.f});
  chest->GetTransform().SetRotation(lying);
  step->StartStep();
  auto turnFromLying = [&] {
    const glm::quat now = chest->GetTransform().Rotation();
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(now, lying)))));
  };
  StepSeconds(1.0);
  float most = 0.f;
  for (int i = 0; i < 60; ++i) {  // 1.0 to 1.6 s
    StepFrames(1);
    most = std::max(most, turnFromLying());
  }
  StepSeconds(1.0);
  EXPECT_NEAR(most, 30.f, 0.5f);
  EXPECT_NEAR(turnFromLying(), 15.f, 0.5f) << "settled";
  const glm::vec3 axis = glm::axis(glm::inverse(lying) * chest->GetTransform().Rotation());
  EXPECT_NEAR(std::abs(axis.x), 1.f, 1e-3f) << "about the chest's own x";
}

TEST_F(WakeUp, WithoutTheWakeUpOnlyTheCameraMovesAndTheLevelEnds) {
  Build([](WakeUpStep& s) { s.WakeUp = false; });
  step->StartStep();
  for (int i = 0; i < 40; ++i) {
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(Weight(WakeUpStep::kEyesClosedShape), 100.f);
    EXPECT_FLOAT_EQ(Weight(WakeUpStep::kBreathShape), 0.f);
    EXPECT_FLOAT_EQ(Weight(WakeUpStep::kSurpriseShape), 0.f);
    EXPECT_FLOAT_EQ(ChestPitch(), 0.f);
  }
  EXPECT_EQ(hair->constraints, RigidBodyConstraints::FreezeAll);
  EXPECT_EQ(CamAt(), kCamStart + kOffset);
  EXPECT_EQ(State(), GameState::SUCCESS);
}

TEST_F(WakeUp, AShortDurationEndsTheLevelBeforeTheCameraMoves) {
  Build([](WakeUpStep& s) { s.Duration = 0.5f; });
  step->StartStep();
  StepSeconds(0.49);
  EXPECT_EQ(State(), GameState::MAIN_MENU);
  StepSeconds(0.02);
  EXPECT_EQ(State(), GameState::SUCCESS);
  EXPECT_EQ(CamAt(), kCamStart);
  StepSeconds(1.0);
  EXPECT_EQ(CamAt(), kCamStart + kOffset) << "the move still plays under the success screen";
}

TEST_F(WakeUp, TheBodysOrientationPicksTheCamera) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "not inverted");
    Build({}, inverted);
    step->StartStep();
    EXPECT_EQ(step->VCam.Get(), inverted ? left : right);
    EXPECT_EQ(left->Object().ActiveSelf(), inverted);
    EXPECT_EQ(right->Object().ActiveSelf(), !inverted);
  }
}

// The built step on a real doll lying either way along x: the camera it picks is the one over
// that face, looking at it from close by and above.
TEST(WakeUpBuilt, EachLieGetsACameraOverItsFace) {
  for (const float yaw : {90.f, -90.f}) {
    SCOPED_TRACE("doll turned by " + std::to_string(yaw));
    content::DollParts doll;
    content::WakeUpParts wake;
    engine::BuildList list;
    list.Add("scenes/test/WakeUpBuilt.scene", [&](engine::Scene& s) {
      s.CreateObject("State").AddComponent<GlobalStateManager>();
      doll = content::BuildDoll(s, nullptr, content::DollPose::OnBack, {0.f, 0.02f, 0.f}, yaw);
      auto& body = doll.root->AddComponent<BodyRef>();
      body.Head = doll.parts[content::kHead];
      body.Chest = doll.parts[content::kChest];
      wake = content::BuildWakeUp(s, nullptr, doll);
    });
    engine::HostOptions options;
    options.buildList = std::move(list);
    engine::Host host(std::move(options));
    host.Start(0);
    EXPECT_EQ(wake.step->SkinnedMesh.Get(), doll.body.Get());
    EXPECT_FALSE(wake.leftCam->Object().ActiveSelf());
    EXPECT_FALSE(wake.rightCam->Object().ActiveSelf());
    wake.step->StartStep();
    host.StepFrame(engine::ToMicroseconds(0.02));

    engine::VirtualCamera* live = yaw < 0.f ? wake.leftCam.Get() : wake.rightCam.Get();
    EXPECT_EQ(wake.step->VCam.Get(), live);
    const engine::Transform& eye = live->GetTransform();
    const glm::vec3 toFace = doll.parts[content::kHead]->GetTransform().Position() - eye.Position();
    EXPECT_GT(glm::dot(eye.Forward(), glm::normalize(toFace)), 0.999f);
    // Right over this face, not the mirrored one 0.76 m away.
    const float across = std::hypot(toFace.x, toFace.z);
    EXPECT_NEAR(across, std::hypot(content::kFaceCamBack, content::kFaceCamSide), 0.03f);
    EXPECT_GT(-toFace.y, 0.8f) << "from above";
  }
}

}  // namespace
