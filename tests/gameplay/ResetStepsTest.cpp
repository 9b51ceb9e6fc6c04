// The two watched steps: the bones view and the doll reset, alone and after a placement in a
// level built by the content builders.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/doll/Doll.h"
#include "content/steps/Placement.h"
#include "content/steps/Reset.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Layers.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "gameplay/placement/RagdollControlPoint.h"
#include "gameplay/reset/BonesStep.h"
#include "gameplay/reset/StepResetDollPosition.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "support/HostFixture.h"

namespace {

using engine::SceneObject;
using glm::vec3;

// The doll's parts and a BodyRef on its root, its hair marked.
content::DollParts MakeDoll(engine::Scene& s, float yaw) {
  // The yaw sets which way the doll lies: 90 points its head towards +x, -90 towards -x. The
  // tests' expected directions rest on that.
  content::DollParts doll =
      content::BuildDoll(s, nullptr, content::DollPose::OnBack, {0.f, 0.02f, 0.f}, yaw);
  auto& body = doll.root->AddComponent<BodyRef>();
  body.Head = doll.parts[content::kHead];
  body.Hips = doll.parts[content::kHips];
  body.Chest = doll.parts[content::kChest];
  // The spring test tells hair joints from the rest by this component alone, so a hair left
  // without it would be expected to have its springs halved.
  for (const auto& hair : doll.hairs)
    hair->AddComponent<Hair>();
  return doll;
}

// The box is 0.5 thick and centred at y = -0.25, so it spans -0.5 to 0 and its top face lies at y
// = 0, just under the doll's start height of 0.02.
SceneObject& MakeGround(engine::Scene& s) {
  SceneObject& ground = s.CreateObject("Ground");
  ground.SetLayer(engine::Layers::ToIndex("Ground"));
  ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
  return ground;
}

// Where the part's own forward (the doll's head direction) points, on the ground.
vec3 Facing(const SceneObject& part) {
  vec3 f = part.GetTransform().Forward();
  // Dropping the height before normalizing leaves a unit heading, so a dot product with an axis is
  // the cosine of the angle between them. A part pointing straight up or down has no heading, and
  // normalizing its zero vector would give NaN.
  f.y = 0.f;
  return glm::normalize(f);
}

// --- the bones view ---

class Bones : public testing_support::HostFixture {
 protected:
  // These pointers are filled by the scene builder in SetUp, so they mean nothing until the host
  // has loaded the scene.
  BonesStep* step = nullptr;
  StepManager* steps = nullptr;
  engine::AnimationController* animator = nullptr;
  std::vector<SceneObject*> fakes;

  void SetUp() override {
    frameSeconds = 0.05;
    engine::BuildList list;
    list.Add("scenes/test/Bones.scene", [this](engine::Scene& s) {
      SceneObject& skeleton = s.CreateObject("Skeleton");
      // Only the "start" trigger leads from Idle to Shown, so the current state's name tells
      // whether the step has fired it.
      engine::AnimationControllerAsset asset;
      asset.states = {{.name = "Idle"}, {.name = "Shown", .clip = {.length = 3.f}}};
      asset.transitions = {{.from = "Idle",
                            .to = "Shown",
                            .conditions = {engine::AnimationCondition::OnTrigger("start")}}};
      animator = &skeleton.AddComponent<engine::AnimationController>(asset);
      // Switched off here so that the test can see the step itself switch it on.
      animator->SetEnabled(false);
      SceneObject& stepsObject = s.CreateObject("Steps");
      step = &s.CreateObject("Bones", &stepsObject).AddComponent<BonesStep>();
      step->VCam = &s.CreateObject("Cam").AddComponent<engine::VirtualCamera>();
      step->BonesAnimator = animator;
      step->Duration = 3.f;
      for (const char* name : {"FakeA", "FakeB"}) {
        fakes.push_back(&s.CreateObject(name));
        step->FakeCTRL.emplace_back(fakes.back());
      }
      // A long second step gives the manager somewhere to go: when the bones step ends, the index
      // rests at 1 instead of running off the list.
      auto& next = s.CreateObject("Next", &stepsObject).AddComponent<StartCameraStep>();
      next.Duration = 100.f;
      steps = &stepsObject.AddComponent<StepManager>();
      steps->Steps = {engine::Ref<Step>(step), engine::Ref<Step>(&next)};
    });
    MakeHost(std::move(list)).Start(0);
  }
};

TEST_F(Bones, EndsStartDelayPlusDurationAfterItsStartShowingTheMarkersExactlyThen) {
  StepFrames(1);
  EXPECT_FALSE(fakes[0]->ActiveSelf());
  // The manager starts the step in its own time, so the test waits for it frame by frame and
  // measures from the first frame on which the step is active.
  while (!step->IsActive())
    StepFrames(1);
  const double started = Host().Time().Time();
  EXPECT_TRUE(animator->Enabled());
  EXPECT_FLOAT_EQ(engine::QualitySettings::ShadowDistance(), 10.f);
  while (step->IsActive()) {
    for (SceneObject* fake : fakes)
      ASSERT_TRUE(fake->ActiveSelf());
    // The extra 0.025 is half a frame, which keeps rounding in the summed clock from deciding the
    // case: the sample at 0.50 must still read Idle and the one at 0.55 must read Shown.
    const double t = Host().Time().Time() - started;
    // The trigger fires at 0.5 s, and the controller takes it at its next frame.
    EXPECT_EQ(animator->CurrentStateName(), t < 0.5 + 0.025 ? "Idle" : "Shown") << t;
    StepFrames(1);
  }
  // 0.5 s of start delay plus the Duration of 3 s gives 3.5 s, or 70 frames of 0.05 s.
  EXPECT_NEAR(Host().Time().Time() - started, 3.5, 1e-6);
  for (SceneObject* fake : fakes)
    EXPECT_FALSE(fake->ActiveSelf());
  EXPECT_TRUE(animator->Enabled()) << "the animator stays on";
  EXPECT_EQ(steps->StepIndex(), 1);
}

// --- the doll reset ---

class Reset : public testing_support::HostFixture {
 protected:
  content::DollParts doll;
  StepResetDollPosition* step = nullptr;
  SceneObject* targets = nullptr;
  RagdollControlPoint* feetHandle = nullptr;

  // The doll lies head towards +x. The two controls stand at these x; the feet-side one is a
  // handle on the hips.
  void Build(float headSideX, float feetSideX) {
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/Reset.scene", [this](engine::Scene& s) {
      MakeGround(s);
      doll = MakeDoll(s, 90.f);
      // The head side is a plain object and only the feet side carries a handle, so just one
      // control has a limb to kick.
      SceneObject& head = s.CreateObject("HeadSide");
      SceneObject& feet = s.CreateObject("FeetSide");
      feetHandle = &feet.AddComponent<RagdollControlPoint>();
      feetHandle->ConnectedBody = doll.parts[content::kHips]->GetComponent<engine::RigidBody>();
      feetHandle->Active = false;  // stays where the test put it
      targets = &s.CreateObject("Targets");
      // The parent stands off the origin so that mirroring about it can be told from mirroring
      // about the world's centre.
      targets->GetTransform().SetPosition({0.f, 0.f, 1.f});
      step = &s.CreateObject("Reset").AddComponent<StepResetDollPosition>();
      // The order matches DollControl below: the target at x = 0.5 is for the head side and the
      // one at -0.5 for the feet side.
      for (float x : {0.5f, -0.5f}) {
        SceneObject& target = s.CreateObject("Target", targets);
        target.GetTransform().SetLocalPosition({x, 0.1f, 0.2f});
        step->ControlPosition.emplace_back(&target);
      }
      step->DollControl = {engine::Ref<SceneObject>(&head), engine::Ref<SceneObject>(&feet)};
      step->VCam = &s.CreateObject("Cam").AddComponent<engine::VirtualCamera>();
      step->VCam->GetTransform().SetLocalEulerAngles({90.f, 90.f, 0.f});
      auto& steps = s.CreateObject("Steps").AddComponent<StepManager>();
      steps.Steps = {engine::Ref<Step>(step)};
      // A case runs for about 2.6 s in all, well short of this delay, so the manager never starts
      // the step a second time.
      steps.StartDelay = 100.f;  // the test starts it
    });
    MakeHost(std::move(list)).Start(0);
    StepSeconds(0.5);
    // Placed once the handle has jumped onto its limb, as handles do when made.
    step->DollControl[0]->GetTransform().SetPosition({headSideX, 0.1f, 0.f});
    step->DollControl[1]->GetTransform().SetPosition({feetSideX, 0.1f, 0.f});
  }
};

// Each case builds its own scene, and Build overwrites the fixture's pointers, so the hips are
// looked up afresh inside the loop. The doll itself lies head towards +x every time; only the
// controls' places differ, so in the reversed case the parts have to turn half round.
TEST_F(Reset, TurnsTheBodyRoundAndMirrorsTheTargetsOnlyWhenItLiesTheOtherWay) {
  struct Case {
    float headSideX, feetSideX;
    bool reversed;
  };
  // The middle case is the tie: with both controls at x = 0 the body counts as not reversed.
  for (const Case c : {Case{0.4f, -0.4f, false}, Case{0.f, 0.f, false}, Case{-0.4f, 0.4f, true}}) {
    SCOPED_TRACE(c.headSideX);
    Build(c.headSideX, c.feetSideX);
    engine::RigidBody& hips = *doll.parts[content::kHips]->GetComponent<engine::RigidBody>();
    hips.SetAngularVelocity({0.f, 3.f, 0.f});  // a spin left over from the placement
    // Taken just before StartStep with no frame in between, so neither gravity nor earlier motion
    // enters the difference: 50 N·s on a mass of 12 is a gain of about 4.17 m/s.
    const float hipsLift = hips.Velocity().y;
    step->StartStep();
    EXPECT_EQ(step->Reversed(), c.reversed);
    // The feet-side control is a handle: its limb is kicked up by 50 N·s.
    EXPECT_NEAR(hips.Velocity().y - hipsLift, 50.f / 12.f, 1e-3f);
    StepSeconds(1.1);
    EXPECT_FALSE(step->IsActive()) << "ended after Duration";
    StepSeconds(1.0);  // and the parts stay turned so
    const float side = c.reversed ? -1.f : 1.f;
    // Negating both x and z is a half turn about the vertical, so the targets swap ends without
    // their heights changing. The camera's yaw makes the same half turn, from 90 to 270.
    EXPECT_EQ(targets->GetTransform().LocalScale(), c.reversed ? vec3(-1.f, 1.f, -1.f) : vec3(1.f));
    const vec3 camera = step->VCam->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(camera.y, c.reversed ? 270.f : 90.f, 1e-3f);
    for (int part : {content::kHips, content::kChest}) {
      EXPECT_NEAR(glm::dot(Facing(*doll.parts[part]), vec3(side, 0.f, 0.f)), 1.f, 1e-3f) << part;
      EXPECT_EQ(doll.parts[part]->GetComponent<engine::RigidBody>()->constraints,
                engine::RigidBodyConstraints::FreezeRotation);
    }
    // Each control went to its target, mirrored about the targets' parent when reversed.
    const vec3 head = step->DollControl[0]->GetTransform().Position();
    // Reversed, the head's target offset (0.5, 0.1, 0.2) becomes (-0.5, 0.1, -0.2) from the parent
    // at z = 1, which is (-0.5, 0.1, 0.8) in the world. Otherwise it is (0.5, 0.1, 1.2).
    EXPECT_NEAR(glm::distance(head, vec3(0.5f * side, 0.1f, 1.f + 0.2f * side)), 0.f, 1e-4f);
  }
}

TEST_F(Reset, ItsEndHalvesTheLimitSpringsOfEveryJointButTheHair) {
  Build(0.4f, -0.4f);
  std::vector<engine::ConfigurableJoint*> joints;
  Host().Scenes().FindAll(joints);
  // The springs are copied by value because the joints are changed in place. The joints are not
  // searched for again, so index i names the same joint before and after.
  std::vector<std::pair<float, float>> before;
  for (const auto* joint : joints)
    before.emplace_back(joint->angularXLimitSpring.spring, joint->angularYZLimitSpring.spring);
  step->StartStep();
  // Ended without a frame in between, so any change in the springs comes from these two calls: a
  // spring of 40 must read 20, while a hair's stays at 40.
  step->EndStep();
  for (std::size_t i = 0; i < joints.size(); ++i) {
    const bool hair = joints[i]->Object().GetComponent<Hair>() != nullptr;
    SCOPED_TRACE(joints[i]->Object().Name());
    const float factor = hair ? 1.f : 0.5f;
    EXPECT_FLOAT_EQ(joints[i]->angularXLimitSpring.spring, before[i].first * factor);
    EXPECT_FLOAT_EQ(joints[i]->angularYZLimitSpring.spring, before[i].second * factor);
  }
}

// --- a level: the placement ended at once (N), then the reset and the bones view ---

class ResetLevel : public testing_support::HostFixture, public testing::WithParamInterface<float> {
 protected:
  content::DollParts doll;
  content::PlacementParts placement;
  content::ResetParts reset;
  content::BonesParts bones;
  StepManager* steps = nullptr;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/ResetLevel.scene", [this](engine::Scene& s) {
      MakeGround(s);
      doll = MakeDoll(s, GetParam());
      SceneObject& camera = s.CreateObject("MainCamera");
      camera.AddComponent<engine::Camera>();
      camera.AddComponent<engine::CameraBrain>().defaultBlendSeconds = 0.5f;
      SceneObject& stepsObject = s.CreateObject("Steps");
      // The order matters: the placement is built around the doll, the reset takes the placement's
      // handles, and both later steps are centred on the placement's area.
      placement = content::BuildPlacement(s, &stepsObject, doll);
      const vec3 middle = placement.area->GetTransform().Position();
      reset = content::BuildDollReset(s, &stepsObject, placement.handles, middle);
      bones = content::BuildBonesStep(s, &stepsObject, doll, middle);
      steps = &stepsObject.AddComponent<StepManager>();
      steps->Steps = {engine::Ref<Step>(placement.step.Get()), engine::Ref<Step>(reset.step.Get()),
                      engine::Ref<Step>(bones.step.Get())};
    });
    MakeHost(std::move(list)).Start(0);
  }

  // Each joint's two anchors are taken to world space, one through the part and one through the
  // body it hangs from. They coincide while the joint holds, so their distance is how far it has
  // been pulled apart. Every part from index 1 on must have a joint with a connected body.
  float LongestJointGap() {
    float worst = 0.f;
    for (int i = 1; i < content::kDollPartCount; ++i) {
      const auto* joint = doll.parts[i]->GetComponent<engine::ConfigurableJoint>();
      const vec3 a = doll.parts[i]->GetTransform().TransformPoint(joint->anchor);
      const vec3 b = joint->connectedBody->GetTransform().TransformPoint(joint->connectedAnchor);
      worst = std::max(worst, glm::distance(a, b));
    }
    return worst;
  }
  vec3 BoneScale() {
    return doll.parts[content::kChest]->FindChild("Bone")->GetTransform().LocalScale();
  }
};

TEST_P(ResetLevel, TheBodyIsLaidStraightInTheAreaAndTheBonesShowAndGo) {
  engine::DevelopmentBuildScope dev(true);  // N ends the placement
  StepSeconds(0.6);
  ASSERT_TRUE(placement.step->IsActive());
  // One frame is enough for the key to end the placement and for the manager to start the reset,
  // which the next assertion relies on.
  Host().Input().Push({engine::InputEvent::Type::Key, {}, "N"});
  StepFrames(1);
  ASSERT_TRUE(reset.step->IsActive());
  const bool reversed = GetParam() < 0.f;  // the head lies towards -x
  EXPECT_EQ(reset.step->Reversed(), reversed);

  float worstGap = 0.f;
  // The gap is sampled after every frame, since a joint torn in mid-move could have closed again
  // by the end.
  while (reset.step->IsActive()) {
    StepFrames(1);
    worstGap = std::max(worstGap, LongestJointGap());
  }
  ASSERT_TRUE(bones.step->IsActive());
  EXPECT_LT(worstGap, 0.05f) << "pulled along, not torn";
  const vec3 middle = placement.area->GetTransform().Position();
  const float head = reversed ? -1.f : 1.f;
  // The tolerance is wider than in the single-step test: a dot product of 0.99 allows about 8
  // degrees.
  for (int part : {content::kHips, content::kChest}) {
    EXPECT_NEAR(glm::dot(Facing(*doll.parts[part]), vec3(head, 0.f, 0.f)), 1.f, 0.01f) << part;
    const vec3 at = doll.parts[part]->GetTransform().Position();
    EXPECT_LT(glm::distance(vec3(at.x, 0.f, at.z), middle), 0.7f) << part;
  }

  // The bones grow in after the start delay and are gone again at the end.
  EXPECT_EQ(BoneScale(), vec3(0.f));
  StepSeconds(1.5);
  EXPECT_GT(BoneScale().x, 0.f);
  for (const auto& fake : bones.step->FakeCTRL)
    EXPECT_TRUE(fake->ActiveSelf());
  // Together with the 1.5 s above this makes 3.6 s since the bones step was seen active, enough
  // for it to have ended.
  StepSeconds(2.1);
  EXPECT_FALSE(bones.step->IsActive());
  // The three steps have indices 0 to 2, so 3 means the manager has gone past the last one.
  EXPECT_EQ(steps->StepIndex(), 3);
  EXPECT_EQ(BoneScale(), vec3(0.f));
  for (const auto& fake : bones.step->FakeCTRL)
    EXPECT_FALSE(fake->ActiveSelf());
}

// The two yaws lay the doll in opposite directions, so the same test covers both the plain and the
// reversed reset.
INSTANTIATE_TEST_SUITE_P(HeadTowards, ResetLevel, testing::Values(90.f, -90.f));

}  // namespace
