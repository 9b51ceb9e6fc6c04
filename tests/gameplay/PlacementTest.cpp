// The placement step: its handles, its end, the car area, the joint softening and the smart ray
// cast; and whole placements, on the ground and out of a car, played through pointer input.
#include <gtest/gtest.h>

#include <functional>

#include <optional>

#include <glm/geometric.hpp>

#include "content/doll/Car.h"
#include "content/doll/Doll.h"
#include "content/steps/CarDoor.h"
#include "content/steps/Placement.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Layers.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/interactables/TapDoor.h"
#include "gameplay/placement/CarArea.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"
#include "gameplay/placement/RagdollControlPoint.h"
#include "gameplay/placement/SmartRaycaster.h"
#include "gameplay/placement/SoftenJoints.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "support/HostFixture.h"

namespace {

using engine::SceneObject;
using glm::vec2;
using glm::vec3;

// Three distinct colours, so the colour read from a marker tells which state the handle is in.
const engine::Color kIdle{1.f, 0.8f, 0.f, 1.f};
const engine::Color kHeld{0.f, 0.5f, 1.f, 1.f};
const engine::Color kValid{0.f, 1.f, 0.f, 1.f};

// The position is set before LookAt, since the direction to look in depends on where the camera
// stands.
SceneObject& MakeCamera(engine::Scene& s, const vec3& at, const vec3& lookAt) {
  SceneObject& camera = s.CreateObject("MainCamera");
  camera.GetTransform().SetPosition(at);
  camera.GetTransform().LookAt(lookAt);
  camera.AddComponent<engine::Camera>();
  return camera;
}

// A body with a sphere collider; kinematic ones stay where they are put.
engine::RigidBody& MakeBody(engine::Scene& s, const char* name, const vec3& at, bool kinematic) {
  SceneObject& o = s.CreateObject(name);
  o.GetTransform().SetPosition(at);
  o.AddComponent<engine::SphereCollider>().radius = 0.1f;
  auto& body = o.AddComponent<engine::RigidBody>();
  // Gravity is off as well, so even a dynamic body made here moves only through springs, joints or
  // the test itself.
  body.isKinematic = kinematic;
  body.useGravity = false;
  return body;
}

// A handle as the level builders make one, on `limb`.
RagdollControlPoint& MakeHandle(engine::Scene& s, const char* name, engine::RigidBody& limb,
                                bool active = true) {
  SceneObject& o = s.CreateObject(name);
  // Handles get a layer of their own, apart from the bodies they pull.
  o.SetLayer(engine::Layers::ToIndex("CTRLLayer"));
  // Kinematic, so the spring's pull acts on the limb and not back on the handle, which goes where
  // its own code puts it.
  auto& body = o.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& spring = o.AddComponent<engine::SpringJoint>();
  // With no damper the pull is stiffness times stretch alone, which makes the distance at which a
  // handle strains easy to work out: 20 N at 0.2 m.
  spring.spring = 100.f;
  spring.damper = 0.f;
  o.AddComponent<engine::SphereCollider>().radius = 0.2f;
  s.CreateObject("Marker", &o).AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere);
  SceneObject& sprite = s.CreateObject("Sprite", &o);
  // Added once the spring, the collider, the marker and the sprite are there. Its fields are
  // filled before the first frame runs.
  auto& point = o.AddComponent<RagdollControlPoint>();
  point.ConnectedBody = &limb;
  point.Active = active;
  point.NormalColor = kIdle;
  point.SelectedColor = kHeld;
  point.ValidColor = kValid;
  point.SpriteRenderer = &sprite.AddComponent<engine::WorldSprite>();
  return point;
}

// Finds the marker by the child name that MakeHandle gives it and dereferences without a check, so
// it is meant only for handles made there.
engine::MeshRenderer& MarkerOf(const RagdollControlPoint& handle) {
  return *handle.Object().FindChild("Marker")->GetComponent<engine::MeshRenderer>();
}

// --- one handle ---

class Handle : public testing_support::HostFixture {
 protected:
  RagdollControlPoint* handle = nullptr;
  engine::RigidBody* limb = nullptr;

  // May be called more than once in a test: each call makes a new host and scene and points handle
  // and limb at the new objects. Pointers kept from an earlier call must not be used.
  void Build(bool dynamicLimb, bool active = true) {
    engine::BuildList list;
    list.Add("scenes/test/Handle.scene", [=, this](engine::Scene& s) {
      // The camera position is repeated in the facing test below; the two have to change together.
      MakeCamera(s, {0.f, 5.f, -5.f}, {0.f, 0.f, 0.f});
      limb = &MakeBody(s, "Limb", {0.f, 0.f, 0.f}, !dynamicLimb);
      // A dynamic limb that cannot move: the spring's pull grows with the handle's lead.
      if (dynamicLimb) limb->constraints = engine::RigidBodyConstraints::FreezeAll;
      handle = &MakeHandle(s, "Handle", *limb, active);
    });
    MakeHost(std::move(list)).Start(0);
  }
  // The chases run along x only, so this one coordinate is the distance covered from the limb at
  // the origin.
  float X() const { return handle->GetTransform().Position().x; }
  // Asks the handle to go to x = 10 for `frames` frames, as the step does while the finger is
  // held far ahead.
  void Chase(int frames) {
    for (int i = 0; i < frames; ++i) {
      // One request for each frame. The target is far beyond any stopping distance used here, so
      // the handle never stops because it has arrived.
      handle->MoveTowardPoint({10.f, 0.f, 0.f});
      StepFrames(1);
    }
  }
};

TEST_F(Handle, TrailsAFastFingerAtTopSpeedAndWaitsForItsLimb) {
  struct Case {
    const char* what;
    bool dynamicLimb;
    float stopsFrom, stopsBefore;  // where the handle ends up, m along x
  };
  // 5 m/s is 1/12 m a frame. The pinned limb: the handle stops at the first position 2 m or more
  // away. The spring: 100 N/m reaches MaxForce (20 N) past 0.2 m, read a step late.
  const Case cases[] = {{"limb pinned", false, 2.f, 2.f + 1.f / 12.f},
                        {"spring strained", true, 0.2f, 0.2f + 3.f / 12.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.dynamicLimb);
    StepFrames(1);
    // Takes hold of the handle directly, without pointer input, so that only its own movement is
    // under test.
    handle->Connect();
    StepFrames(1);
    if (!c.dynamicLimb) {
      // Frames of 1/60 s with physics steps of 1/50 s: some frames have none, and the handle still
      // keeps its pace.
      Chase(12);
      // 12 frames at 1/12 m each make 1 m, half the distance at which the handle stops for a
      // pinned limb, so nothing holds it back yet.
      EXPECT_NEAR(X(), 12 * 5.f / 60.f, 1e-4f);
    }
    // 60 frames at full pace would cover 5 m, far past both limits, so the handle must have come
    // to rest by itself. The upper bounds allow one frame of travel past the limit for the pinned
    // limb and three for the spring.
    Chase(60);
    EXPECT_GE(X(), c.stopsFrom);
    EXPECT_LT(X(), c.stopsBefore);
    const float stopped = X();
    // Asking for another 30 frames must not gain any ground: the handle has stopped, not merely
    // slowed down.
    Chase(30);
    EXPECT_FLOAT_EQ(X(), stopped);
  }
}

TEST_F(Handle, ColoursBothMarkersByHeldAndValidAndPinsItsLimbWhenHidden) {
  Build(false);
  StepFrames(1);
  // Checks that the mesh marker and the sprite agree before returning their colour, so each use
  // below covers both.
  auto colours = [&] {
    EXPECT_EQ(MarkerOf(*handle).material.color, handle->SpriteRenderer->color);
    return MarkerOf(*handle).material.color;
  };
  EXPECT_EQ(colours(), kIdle);
  handle->Connect();
  EXPECT_EQ(colours(), kHeld);
  // The handle is still held here: valid takes precedence over held in the choice of colour.
  handle->SetValid(true);
  EXPECT_EQ(colours(), kValid);
  handle->Unconnect();
  EXPECT_EQ(colours(), kValid) << "let go inside the area: still valid";
  handle->SetValid(false);
  EXPECT_EQ(colours(), kIdle);

  // Idle, it rides on its limb.
  limb->GetTransform().SetPosition({1.f, 0.f, 0.f});
  // The handle was let go above, so without any request to move it should take over the limb's new
  // position.
  StepFrames(2);
  EXPECT_NEAR(X(), 1.f, 1e-5f);

  // The handle is not connected at this point, so hiding it has to make the connection itself.
  // What stays is an unseen pin that holds the limb where it is and can no longer be pressed.
  handle->Hide();
  EXPECT_TRUE(handle->Connected());
  EXPECT_EQ(handle->GetComponent<engine::SpringJoint>()->connectedBody.Get(), limb);
  EXPECT_FALSE(MarkerOf(*handle).Enabled());
  EXPECT_FALSE(handle->GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(handle->SpriteRenderer->Object().ActiveSelf());
}

TEST_F(Handle, InactiveIsInvisibleAndValidFromTheStart) {
  Build(false, false);
  StepFrames(1);
  // It starts out valid so that a step waiting for all of its handles to be valid is not held up
  // by one that nobody can drag.
  EXPECT_TRUE(handle->Valid());
  EXPECT_FALSE(MarkerOf(*handle).Enabled());
  EXPECT_FALSE(handle->GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(handle->SpriteRenderer->Object().ActiveSelf());
}

TEST_F(Handle, TurnsItsFlatMarkerToFaceTheCamera) {
  Build(false);
  StepFrames(1);
  const engine::WorldSprite& sprite = *handle->SpriteRenderer;
  // The position given to the camera in Build, seen from the sprite. A dot product of 1 between
  // unit vectors means the same direction.
  const vec3 toCamera = glm::normalize(vec3(0.f, 5.f, -5.f) - sprite.GetTransform().Position());
  // A sprite shows its face along its -z.
  const vec3 front = -sprite.GetTransform().Forward();
  EXPECT_NEAR(glm::dot(front, toCamera), 1.f, 1e-4f);
}

// --- the step's end ---

class PlacementEnd : public testing_support::HostFixture {
 protected:
  DragRagdollRaycasterStep* step = nullptr;
  StepManager* steps = nullptr;
  RagdollControlPoint* active = nullptr;
  RagdollControlPoint* inactive = nullptr;
  engine::ParticleEffect* burst = nullptr;

  void SetUp() override {
    // Equal to the physics step of 1/50 s, so the times below fall on whole frames: 1.98 s is 99
    // of them.
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/PlacementEnd.scene", [this](engine::Scene& s) {
      MakeCamera(s, {0.f, 5.f, -5.f}, {0.f, 0.f, 0.f});
      // The two limbs are a metre apart. Handles are 0.2 m in radius and ride on their limbs, so a
      // press on one cannot land on the other.
      active = &MakeHandle(s, "Active", MakeBody(s, "LimbA", {0.f, 0.f, 0.f}, true));
      inactive = &MakeHandle(s, "Inactive", MakeBody(s, "LimbB", {1.f, 0.f, 0.f}, true), false);
      SceneObject& stepsObject = s.CreateObject("Steps");
      step = &s.CreateObject("Placement", &stepsObject).AddComponent<DragRagdollRaycasterStep>();
      step->VCam = &s.CreateObject("Cam").AddComponent<engine::VirtualCamera>();
      burst = &s.CreateObject("Burst").AddComponent<engine::ParticleEffect>();
      burst->burstCount = 5;
      step->EndParts = burst;
      auto& next = s.CreateObject("Next", &stepsObject).AddComponent<StartCameraStep>();
      // Long enough never to end within a test, so a StepIndex above 1 can only mean that the
      // placement step was ended twice.
      next.Duration = 100.f;
      steps = &stepsObject.AddComponent<StepManager>();
      steps->Steps = {engine::Ref<Step>(step), engine::Ref<Step>(&next)};
    });
    MakeHost(std::move(list)).Start(0);
  }
};

TEST_F(PlacementEnd, HandlesAreHiddenUntilTheStartAndTwoValidSecondsEndIt) {
  // The handles' objects are switched off as a whole while they wait for the step, which starts at
  // 0.5 s.
  StepFrames(1);
  EXPECT_FALSE(active->Object().ActiveSelf());
  StepSeconds(0.5);
  ASSERT_TRUE(step->IsActive());
  EXPECT_TRUE(active->Object().ActiveSelf());
  // The inactive handle is in the step's list too. It is only its constant validity that keeps it
  // from mattering.
  EXPECT_EQ(step->Handles().size(), 2u);

  // The inactive handle counts as valid all along: the active one alone decides.
  active->SetValid(true);
  StepSeconds(1.9);
  active->SetValid(false);
  // 2.4 s have now gone by since the handle first became valid. A timer that merely kept running
  // would have ended the step, so losing one handle must stop the count.
  StepSeconds(0.5);
  EXPECT_TRUE(step->IsActive()) << "1.9 s of all valid, then one left";
  active->SetValid(true);
  // The count starts again from zero: 1.98 s is just short of the two seconds and the 0.04 s after
  // it just beyond.
  StepSeconds(1.98);
  EXPECT_TRUE(step->IsActive());
  StepSeconds(0.04);
  EXPECT_FALSE(step->IsActive());
  EXPECT_EQ(steps->StepIndex(), 1);
  EXPECT_TRUE(burst->IsPlaying());
  EXPECT_TRUE(active->Connected()) << "pinned where it lay";
  EXPECT_FALSE(MarkerOf(*active).Enabled());
}

TEST_F(PlacementEnd, TheNKeyEndsItAtOnceAndAPendingEndDoesNotEndItAgain) {
  // A joint added to the first limb by the test, for the B key to act on.
  auto& joint = Host().Scenes().FindObject("LimbA")->AddComponent<engine::ConfigurableJoint>();
  joint.angularXLimitSpring.spring = 10.f;
  // Queues the key and runs the one frame that handles it.
  auto press = [&](const char* key) {
    Host().Input().Push({engine::InputEvent::Type::Key, {}, key});
    StepFrames(1);
  };
  StepSeconds(0.6);
  active->SetValid(true);
  // Half of the two valid seconds are gone, so an end is already pending when N is pressed further
  // down.
  StepSeconds(1.0);
  // N and B are development keys: a player's build ignores them.
  press("N");
  press("B");
  EXPECT_TRUE(step->IsActive());
  EXPECT_EQ(joint.angularXLimitSpring.spring, 10.f);

  // Lasts until the test returns, so every key from here on is seen by a development build.
  engine::DevelopmentBuildScope dev(true);
  press("B");
  EXPECT_EQ(joint.angularXLimitSpring.spring, 15.f) << "B stiffens every joint's twist";
  press("N");
  EXPECT_FALSE(step->IsActive());
  EXPECT_EQ(steps->StepIndex(), 1);
  // Long enough for the two seconds counted from SetValid to run out. If that end still took
  // effect it would move the manager on to index 2.
  StepSeconds(2.0);
  EXPECT_EQ(steps->StepIndex(), 1) << "the next step is not skipped";
}

TEST_F(PlacementEnd, APressGrabsTheActiveHandleUnderItAndLiftingTheFingerLetsGo) {
  StepSeconds(0.6);
  // Aims at whichever handle is passed in, whatever the event. Moving to the inactive one is
  // therefore just a way to take the finger a metre aside.
  auto press = [&](engine::InputEvent::Type type, const RagdollControlPoint& handle) {
    const vec3 p = engine::Camera::Main()->WorldToScreenPoint(handle.GetTransform().Position());
    Host().Input().Push({type, {p.x, p.y}, {}});
    StepFrames(1);
  };
  press(engine::InputEvent::Type::PointerDown, *active);
  EXPECT_EQ(step->Held(), active);
  EXPECT_TRUE(active->Connected());
  const vec3 at = active->GetTransform().Position();
  press(engine::InputEvent::Type::PointerMove, *inactive);
  StepFrames(3);
  EXPECT_EQ(active->GetTransform().Position(), at) << "no drag plane under the finger: no move";
  press(engine::InputEvent::Type::PointerUp, *inactive);
  StepFrames(1);
  EXPECT_EQ(step->Held(), nullptr);
  EXPECT_FALSE(active->Connected());

  // The inactive handle has its collider off, so the press finds nothing to take hold of.
  press(engine::InputEvent::Type::PointerDown, *inactive);
  EXPECT_EQ(step->Held(), nullptr) << "an inactive handle cannot be grabbed";
  EXPECT_FALSE(inactive->Connected());
}

// --- the car area and the phase switch ---

class CarAreaSwitch : public testing_support::HostFixture {
 protected:
  DragRagdollRaycasterStep* step = nullptr;
  CarArea* area = nullptr;
  // Not to be confused with the doll's head and chest: this is the one jointed body that the area
  // has to count.
  engine::RigidBody* part = nullptr;
  SceneObject* door = nullptr;
  engine::VirtualCamera *pullCam = nullptr, *left = nullptr, *right = nullptr;
  SceneObject *first = nullptr, *second = nullptr;

  // Decides which way the doll lies. The chest stays at the origin and the head goes a metre to
  // +x, or to -x for the inverted body.
  void Build(bool inverted) {
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/CarArea.scene", [=, this](engine::Scene& s) {
      SceneObject& doll = s.CreateObject("Doll");
      auto& body = doll.AddComponent<BodyRef>();
      body.Head = &s.CreateObject("Head", &doll);
      body.Chest = &s.CreateObject("Chest", &doll);
      body.Head->GetTransform().SetPosition({inverted ? -1.f : 1.f, 0.f, 0.f});

      SceneObject& cabin = s.CreateObject("Cabin");
      auto& volume = cabin.AddComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      // A box of 2 m about the origin: a part at x = 0 is inside it and one moved to x = 5 is well
      // outside.
      volume.size = vec3(2.f);
      // A body part: a jointed body inside the cabin, kinematic so that the test moves it.
      part = &MakeBody(s, "Part", {0.f, 0.f, 0.f}, true);
      // The area lists joints, so the joint is what makes this body count. Head and chest have
      // neither joint nor collider and leave the count alone.
      part->Object().AddComponent<engine::ConfigurableJoint>();

      door = &s.CreateObject("Door");
      // Not assigned to the step or the area, yet the switch is expected to make it disappear.
      door->AddComponent<TapDoor>();
      first = &s.CreateObject("FirstPlan");
      second = &s.CreateObject("SecondPlan");
      second->SetActive(false);
      step = &s.CreateObject("Placement").AddComponent<DragRagdollRaycasterStep>();
      step->VCam = pullCam = &s.CreateObject("PullCam").AddComponent<engine::VirtualCamera>();
      step->LEFTCam = left = &s.CreateObject("Left").AddComponent<engine::VirtualCamera>();
      step->RIGHTCam = right = &s.CreateObject("Right").AddComponent<engine::VirtualCamera>();
      step->FirstRaycastPlan = first;
      step->SecondRaycastPlan = second;
      area = &cabin.AddComponent<CarArea>();
      // The link through which the emptied area gets the step to switch.
      area->Step = step;
    });
    MakeHost(std::move(list)).Start(0);
  }
  void MovePart(float x) { part->GetTransform().SetPosition({x, 0.f, 0.f}); }
};

TEST_F(CarAreaSwitch, SwitchesOnceOnTheFirstFrameAfterASecondWithNoPartInside) {
  struct Case {
    double leaveAt;   // seconds after the load
    double switchAt;  // the first frame end at which the switch is expected
  };
  // Left early: it waits for the second to pass. Left late: on the very frame the part is out.
  for (const Case c : {Case{0.4, 1.02}, Case{1.5, 1.52}}) {
    SCOPED_TRACE(c.leaveAt);
    Build(false);
    StepFrames(1);
    // The part has to be counted as inside first. Without this check, an area that never saw a
    // part could pass for one that was emptied.
    ASSERT_EQ(area->Joints().size(), 1u);
    // One frame has already run, hence the 0.02 s taken off: the part leaves exactly at leaveAt
    // and the next frame end is the first to see it outside.
    StepSeconds(c.leaveAt - 0.02);
    MovePart(5.f);
    // The limit of 3 s turns a switch that never comes into a failed check instead of an endless
    // loop.
    while (step->SwitchCount() == 0 && Host().Time().TimeSinceSceneLoad() < 3.0) {
      StepFrames(1);
      // Both conditions hold, the area empty and the first second over, so the switch must have
      // happened within this same frame and not a frame later. At exactly 1.0 s the second is not
      // over yet, which is why the early case expects 1.02.
      if (area->Joints().empty() && Host().Time().TimeSinceSceneLoad() > 1.0) {
        EXPECT_EQ(step->SwitchCount(), 1) << "switched on the first frame it could";
      }
    }
    EXPECT_NEAR(Host().Time().TimeSinceSceneLoad(), c.switchAt, 1e-6);
    // Back in and out again: no second switch.
    MovePart(0.f);
    // Five frames, time enough for the area to take the part in again before it leaves a second
    // time.
    StepSeconds(0.1);
    MovePart(5.f);
    StepSeconds(0.1);
    EXPECT_EQ(step->SwitchCount(), 1);
  }
}

TEST_F(CarAreaSwitch, TheSwitchTakesTheSideCameraTheSecondPlaneAndTheDoorAway) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    Build(inverted);
    // A value other than the expected 10. It is set in each round because the previous one left
    // the shorter distance behind.
    engine::QualitySettings::SetShadowDistance(50.f);
    // This scene has no StepManager, so the step is started and switched by hand.
    step->StartStep();
    EXPECT_TRUE(pullCam->Object().ActiveSelf());
    step->SwitchCamera();
    engine::VirtualCamera* side = inverted ? left : right;
    engine::VirtualCamera* other = inverted ? right : left;
    // The step's own camera reference has changed as well, so what later works on VCam works on
    // the side camera and not on the one used for pulling.
    EXPECT_EQ(step->VCam.Get(), side);
    EXPECT_TRUE(side->Object().ActiveSelf());
    EXPECT_FALSE(other->Object().ActiveSelf());
    EXPECT_FALSE(pullCam->Object().ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(door->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::QualitySettings::ShadowDistance(), 10.f);
  }
}

// --- softening ---

class Softening : public testing_support::HostFixture {};

TEST_F(Softening, DividesEachJointsLimitSpringsOnceAndLeavesTheHairAlone) {
  frameSeconds = 0.02;
  engine::ConfigurableJoint* limb = nullptr;
  engine::ConfigurableJoint* hair = nullptr;
  engine::BuildList list;
  list.Add("scenes/test/Soften.scene", [&](engine::Scene& s) {
    SceneObject& volume = s.CreateObject("Doorway");
    auto& box = volume.AddComponent<engine::BoxCollider>();
    // A trigger notices the bodies that pass through without pushing them away.
    box.isTrigger = true;
    box.size = vec3(2.f);
    volume.AddComponent<SoftenJoints>();
    for (const char* name : {"Limb", "Hair"}) {
      engine::RigidBody& body = MakeBody(s, name, {5.f, 0.f, 0.f}, true);
      auto& joint = body.Object().AddComponent<engine::ConfigurableJoint>();
      // Spring first, then damper. Each value differs from the others, so a mix-up between the two
      // axes or between spring and damper would show.
      joint.angularXLimitSpring = {40.f, 4.f};
      joint.angularYZLimitSpring = {30.f, 3.f};
      (std::string(name) == "Limb" ? limb : hair) = &joint;
    }
    // The layer is the only difference between the two bodies, so it alone must decide which of
    // them is softened.
    hair->Object().SetLayer(engine::Layers::ToIndex("Hairs"));
  });
  MakeHost(std::move(list)).Start(0);
  // Both bodies go through the volume twice. The first pass takes the limb's springs from 40 to 4
  // and from 30 to 3; if the second divided again they would end at 0.4 and 0.3.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto* joint : {limb, hair})
      joint->GetTransform().SetPosition({0.f, 0.f, 0.f});
    // Five frames inside, and below as many outside, so that the entry and the exit are both
    // noticed.
    StepSeconds(0.1);
    for (auto* joint : {limb, hair})
      joint->GetTransform().SetPosition({5.f, 0.f, 0.f});
    StepSeconds(0.1);
  }
  EXPECT_FLOAT_EQ(limb->angularXLimitSpring.spring, 4.f);
  EXPECT_FLOAT_EQ(limb->angularYZLimitSpring.spring, 3.f);
  EXPECT_FLOAT_EQ(limb->angularXLimitSpring.damper, 4.f) << "dampers stay";
  EXPECT_FLOAT_EQ(hair->angularXLimitSpring.spring, 40.f);
  EXPECT_FLOAT_EQ(hair->angularYZLimitSpring.spring, 30.f);
}

// --- the smart ray cast ---

class Target : public engine::Component {};

// Counts the casts and keeps their rays.
class CountingRaycaster : public SmartRaycaster {
 public:
  std::vector<engine::Ray> rays;

 protected:
  engine::Component* RaycastFor(const engine::Ray& ray, engine::LayerMask mask,
                                ComponentLookup lookup) override {
    // Noted before the cast and passed on unchanged, so the real search runs and its result still
    // decides when to stop.
    rays.push_back(ray);
    return SmartRaycaster::RaycastFor(ray, mask, lookup);
  }
};

class SmartCast : public testing_support::HostFixture {
 protected:
  CountingRaycaster* caster = nullptr;
  engine::Camera* camera = nullptr;
  Target* target = nullptr;
  static constexpr vec2 kTouch{500.f, 900.f};

  // The touch, then the circle of radius 0.05 x 1080 = 54 px from straight above, 45° a time
  // counter-clockwise.
  static vec2 CirclePoint(int i) {
    // Point 0 is at 90 degrees, (500, 954) on screen; point 2 is at 180 degrees, (446, 900),
    // straight to the left of the touch.
    const float a = glm::radians(90.f + 45.f * static_cast<float>(i));
    return kTouch + 54.f * vec2(std::cos(a), std::sin(a));
  }

  // The argument is the index of the circle point to put a target behind; without one the scene
  // stays empty and each cast misses.
  void Build(std::optional<int> targetAtPoint) {
    engine::BuildList list;
    list.Add("scenes/test/SmartCast.scene", [=, this](engine::Scene& s) {
      camera = MakeCamera(s, {0.f, 0.f, -10.f}, {0.f, 0.f, 0.f}).GetComponent<engine::Camera>();
      caster = &s.CreateObject("Caster").AddComponent<CountingRaycaster>();
      if (!targetAtPoint) return;
      // A small ball on the ray through that circle point.
      const engine::Ray ray = camera->ScreenPointToRay(CirclePoint(*targetAtPoint));
      SceneObject& o = s.CreateObject("Target");
      // Eight metres along the ray, in front of the camera. The ball is small enough that the
      // touch and the neighbouring circle points pass it by.
      o.GetTransform().SetPosition(ray.origin + ray.direction * 8.f);
      o.AddComponent<engine::SphereCollider>().radius = 0.05f;
      target = &o.AddComponent<Target>();
    });
    MakeHost(std::move(list)).Start(0);
    StepFrames(1);
  }
  void ExpectRayThrough(std::size_t i, vec2 screen) {
    // Checks the index before using it. A failed assertion leaves only this helper, not the test
    // that called it.
    ASSERT_LT(i, caster->rays.size());
    const engine::Ray expected = camera->ScreenPointToRay(screen);
    // Compares directions alone, as a dot product of unit vectors with a little room for rounding.
    EXPECT_NEAR(glm::dot(caster->rays[i].direction, expected.direction), 1.f, 1e-6f) << i;
  }
};

TEST_F(SmartCast, WithNoHitItTriesTheTouchAndEightPointsAroundIt) {
  Build(std::nullopt);
  EXPECT_EQ(caster->SmartRaycast<Target>(kTouch, engine::kAllLayers), nullptr);
  ASSERT_EQ(caster->rays.size(), 9u);
  // Order matters as well as number: the exact touch comes first, so the points around it are
  // tried only if it finds nothing.
  ExpectRayThrough(0, kTouch);
  for (int i = 0; i < 8; ++i)
    ExpectRayThrough(static_cast<std::size_t>(i) + 1, CirclePoint(i));
}

TEST_F(SmartCast, StopsAtTheFirstPointThatFindsTheComponent) {
  Build(2);
  // Point 2 is the third on the circle, so its ray is the fourth to be cast and the remaining five
  // are never tried.
  EXPECT_EQ(caster->SmartRaycast<Target>(kTouch, engine::kAllLayers), target);
  EXPECT_EQ(caster->rays.size(), 4u) << "the touch and the first three circle points";
  // The target was left on its default layer, so the mask shuts it out although the same ray meets
  // it.
  EXPECT_EQ(caster->SmartRaycast<Target>(kTouch, engine::Layers::Mask({"Ragdoll"})), nullptr);
}

// --- whole placements, played through the pointer ---

class PlacementLevel : public testing_support::HostFixture {
 protected:
  content::DollParts doll;
  content::CarParts car;
  content::CarDoorParts door;
  content::PlacementParts placement;
  StepManager* steps = nullptr;
  // Measured from the step's start on (the joints are made at the first physics step).
  float worstJointGap = 0.f;
  // The frame end at which the car area first held no body part past the first second, and the
  // one at which the step switched.
  std::optional<double> emptySince, switchedAt;
  bool invertedAtSwitch = false;

  struct Setup {
    float yaw = 90.f;  // the doll's, or the car's
    content::DollPose pose = content::DollPose::OnBack;
    bool inCar = false;
  };

  void Build(const Setup& setup) {
    engine::BuildList list;
    list.Add("scenes/test/Placement.scene", [this, setup](engine::Scene& s) {
      // Half a metre thick and centred at -0.25, so its upper face lies at y = 0.
      SceneObject& ground = s.CreateObject("Ground");
      ground.SetLayer(engine::Layers::ToIndex("Ground"));
      ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
      if (setup.inCar) {
        car = content::BuildCar(s, nullptr, {0.f, 0.f, 0.f}, setup.yaw);
        doll = content::SeatDoll(s, car, setup.pose);
      } else {
        // Starts 2 cm above the ground, so the colliders do not begin inside it.
        doll = content::BuildDoll(s, nullptr, setup.pose, {0.f, 0.02f, 0.f}, setup.yaw);
      }
      // Made by the test on the doll's root. Frame later reads it through BodyRef::Instance to
      // learn which way up the body lies.
      auto& body = doll.root->AddComponent<BodyRef>();
      body.Head = doll.parts[content::kHead];
      body.Hips = doll.parts[content::kHips];
      body.Chest = doll.parts[content::kChest];

      SceneObject& cameraObject = s.CreateObject("MainCamera");
      cameraObject.AddComponent<engine::Camera>();
      // Camera changes are blended over half a second. As fingers are aimed through the main
      // camera, the tests wait that long before they press, or the view would still be moving.
      cameraObject.AddComponent<engine::CameraBrain>().defaultBlendSeconds = 0.5f;
      SceneObject& overview = s.CreateObject("Overview");
      overview.GetTransform().SetPosition({0.f, 4.f, -4.f});
      overview.GetTransform().LookAt({0.f, 0.f, 0.f});
      overview.AddComponent<engine::VirtualCamera>().priority = 0;

      SceneObject& stepsObject = s.CreateObject("Steps");
      steps = &stepsObject.AddComponent<StepManager>();
      // The door step comes first in the list, so the placement cannot start until the door has
      // swung open.
      if (setup.inCar) {
        door = content::BuildCarDoor(s, &stepsObject, car);
        steps->Steps.emplace_back(door.step.Get());
      }
      placement = setup.inCar ? content::BuildCarPlacement(s, &stepsObject, doll, car)
                              : content::BuildPlacement(s, &stepsObject, doll);
      steps->Steps.emplace_back(placement.step.Get());
    });
    MakeHost(std::move(list)).Start(0);
  }

  DragRagdollRaycasterStep& PlacementStep() { return *placement.step; }

  // These tests run their frames through here and not through StepFrames, so no moment of the
  // worst gap, the emptying or the switch goes unrecorded.
  void Frame() {
    StepFrames(1);
    worstJointGap = std::max(worstJointGap, LongestJointGap());
    const double now = Host().Time().TimeSinceSceneLoad();
    // Only the first such frame is kept. Ground placements have no car area and leave the time
    // unset.
    if (placement.carArea && !emptySince && now > 1.0 && placement.carArea->Joints().empty())
      emptySince = now;
    if (!switchedAt && PlacementStep().SwitchedCamera()) {
      switchedAt = now;
      // Kept from the frame of the switch, since the body may well roll over while it is dragged
      // afterwards.
      invertedAtSwitch = BodyRef::Instance()->IsInverted();
    }
  }
  void Frames(double seconds) {
    // Rounds up to whole frames. The small amount taken off keeps a quotient such as 36.0000001
    // from turning into 37 frames.
    for (int i = 0; i < static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)); ++i)
      Frame();
  }

  // Uses the camera as it is at this moment: while a blend is under way the same world point lands
  // on another pixel in the next frame.
  static vec2 Screen(const vec3& world) {
    const vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Pointer(engine::InputEvent::Type type, vec3 world) {
    Host().Input().Push({type, Screen(world), {}});
  }

  // What a player does: presses on the handle's marker, moves the finger at the builder's drag
  // speed until the camera's ray meets the drag plane at the target of the handle it holds (where
  // markers overlap on screen the press may pick up another one, as it would for a player), holds
  // a moment and lets go. A phase switch under the finger ends the drag where it is.
  void DragHandle(const RagdollControlPoint& handle,
                  const std::function<vec3(const RagdollControlPoint&)>& targetOf) {
    // Aims above the handle by the height at which the builder draws its marker, because that is
    // what a player sees and presses.
    Pointer(engine::InputEvent::Type::PointerDown,
            handle.GetTransform().Position() + vec3(0.f, content::kMarkerLift, 0.f));
    Frame();
    if (!PlacementStep().IsActive()) return;  // it ended on this very frame: all were valid
    const RagdollControlPoint* held = PlacementStep().Held();
    // A failure here ends only this drag. The test goes on with the next handle.
    ASSERT_NE(held, nullptr) << handle.Object().Name();
    ASSERT_TRUE(held->Connected());
    const vec3 target = targetOf(*held);
    // The drag starts from the limb, not from the raised marker, and at the height of the target,
    // so the finger's path stays level.
    vec3 at = held->ConnectedBody->GetTransform().Position();
    at.y = target.y;
    // How far the finger travels in one frame at the builder's drag speed.
    const float step = content::kDragSpeed * static_cast<float>(frameSeconds);
    // Remembered at the start, so the drag stops on a change during it, while one begun after the
    // switch can still run to its end.
    const bool switched = PlacementStep().SwitchedCamera();
    while (glm::distance(at, target) > step && PlacementStep().SwitchedCamera() == switched) {
      // The loop goes on only while more than one step is left, so it neither overshoots the
      // target nor normalizes a zero vector.
      at += glm::normalize(target - at) * step;
      Pointer(engine::InputEvent::Type::PointerMove, at);
      Frame();
    }
    // Covers the last part of a step and then holds still, giving the handle and the limb behind
    // it time to catch up. After a switch the target belongs to the old drag plane, so this is
    // left out.
    if (PlacementStep().SwitchedCamera() == switched) {
      Pointer(engine::InputEvent::Type::PointerMove, target);
      Frames(0.6);
    }
    Pointer(engine::InputEvent::Type::PointerUp, at);
    Frames(0.1);
    EXPECT_EQ(PlacementStep().Held(), nullptr);
  }

  // Every handle not yet in place, in turn, a few rounds at most.
  void PlaceEveryHandle() {
    // One round may not do: a press can pick up a neighbour, and a handle already in place may be
    // pulled out again. Validity is therefore read afresh before each drag.
    for (int round = 0; round < 3; ++round) {
      for (const auto& handle : placement.handles) {
        // The step ends by itself after two seconds with all handles valid, which can happen in
        // the middle of a round.
        if (!PlacementStep().IsActive()) return;
        if (handle->Valid()) continue;
        // The target is worked out for the handle really held, which may differ from the one aimed
        // at.
        DragHandle(*handle, [this](const RagdollControlPoint& held) {
          return content::PlacementTarget(*placement.area, held);
        });
      }
    }
  }

  float LongestJointGap() {
    float worst = 0.f;
    // Starts at 1 because each part from there on has a joint to another part, and the loop
    // dereferences it without a check.
    for (int i = 1; i < content::kDollPartCount; ++i) {
      const auto* joint = doll.parts[i]->GetComponent<engine::ConfigurableJoint>();
      // The two anchors are the same point of the joint seen from either body. In world space they
      // coincide while it holds, so their distance is how far it has been pulled apart.
      const vec3 a = doll.parts[i]->GetTransform().TransformPoint(joint->anchor);
      const vec3 b = joint->connectedBody->GetTransform().TransformPoint(joint->connectedAnchor);
      worst = std::max(worst, glm::distance(a, b));
    }
    return worst;
  }

  // The step ended with every handle pinned, the body in one piece and lying in the area.
  void ExpectPlaced() {
    // More than the two seconds of validity the step asks for, in case the last handle has only
    // just come into place.
    Frames(2.5);
    EXPECT_FALSE(PlacementStep().IsActive());
    // An index equal to the number of steps means that the list has been run to its end.
    EXPECT_EQ(steps->StepIndex(), static_cast<int>(steps->Steps.size()));
    EXPECT_FALSE(placement.area->Object().ActiveSelf());
    EXPECT_LT(worstJointGap, 0.05f) << "the limbs followed without tearing";
    const engine::Transform& zone = placement.area->GetTransform();
    for (int part : {content::kHips, content::kChest}) {
      // In the area's own space its yaw drops out, so half the volume's size is the limit on
      // either side of the centre. Height is not checked.
      const vec3 local = zone.InverseTransformPoint(doll.parts[part]->GetTransform().Position());
      EXPECT_LT(std::abs(local.x), 0.5f * placement.areaVolume->size.x) << part;
      EXPECT_LT(std::abs(local.z), 0.5f * placement.areaVolume->size.z) << part;
    }
    for (const auto& handle : placement.handles)
      EXPECT_TRUE(handle->Connected()) << handle->Object().Name();
  }
};

class GroundPlacement : public PlacementLevel,
                        public testing::WithParamInterface<std::pair<float, content::DollPose>> {};

TEST_P(GroundPlacement, DraggingEveryHandleIntoTheAreaEndsTheStep) {
  // The third member keeps its default, so the doll is built on the ground without a car.
  Build({GetParam().first, GetParam().second});
  Frames(0.6);
  ASSERT_TRUE(PlacementStep().IsActive());
  EXPECT_TRUE(placement.area->Render->ActiveSelf()) << "the marking shows with the step";
  // Forgets what was measured while the scene was settling before the step.
  worstJointGap = 0.f;
  PlaceEveryHandle();
  ExpectPlaced();
}

// The two poses with opposite yaws, and one yaw that is not a right angle, for which checks along
// the world axes would not do.
INSTANTIATE_TEST_SUITE_P(Poses, GroundPlacement,
                         testing::Values(std::pair(90.f, content::DollPose::OnBack),
                                         std::pair(-90.f, content::DollPose::OnBackMirrored),
                                         std::pair(30.f, content::DollPose::OnBack)));

class CarPlacement : public PlacementLevel,
                     public testing::WithParamInterface<std::pair<float, content::DollPose>> {};

TEST_P(CarPlacement, PulledOutThroughTheDoorThenLaidInTheArea) {
  Build({GetParam().first, GetParam().second, true});
  // The door step first: a tap on the door leaf, which swings open over a second.
  while (!door.step->Started())
    Frame();
  Frames(0.6);  // the blend to the door camera
  // The leaf's collider gives the point to tap, as its origin need not lie on the panel.
  const auto* leaf = door.door->GetComponent<engine::BoxCollider>();
  const vec3 knob = leaf->GetTransform().TransformPoint(leaf->centre);
  // Unlike TapAt, press and release come in separate frames here, as they do with a real finger.
  Pointer(engine::InputEvent::Type::PointerDown, knob);
  Frame();
  Pointer(engine::InputEvent::Type::PointerUp, knob);
  Frames(0.1);
  ASSERT_TRUE(door.door->IsDone());
  // Waits for the swing to end the door step. The limit of 5 s lets the assertion below report a
  // step that never starts.
  while (!PlacementStep().IsActive() && Host().Time().TimeSinceSceneLoad() < 5.0)
    Frame();
  Frames(0.6);  // the blend to the pull-out camera
  ASSERT_TRUE(PlacementStep().IsActive());
  worstJointGap = 0.f;
  // The aim is only to empty the cabin, so both loops stop at the switch, whether or not each
  // handle has had its turn.
  for (int round = 0; round < 3 && !PlacementStep().SwitchedCamera(); ++round) {
    for (const auto& handle : placement.handles) {
      if (PlacementStep().SwitchedCamera()) break;
      DragHandle(*handle, [this](const RagdollControlPoint& held) {
        return content::PullOutTarget(*placement.carArea, held);
      });
    }
  }
  // What follows depends on this: the switch time read below is set only once the step has
  // switched.
  ASSERT_TRUE(PlacementStep().SwitchedCamera());
  EXPECT_EQ(PlacementStep().SwitchCount(), 1);
  ASSERT_TRUE(emptySince);
  // Exact equality is right for these doubles: Frame stores both from the same reading of the
  // clock when they fall on one frame.
  EXPECT_EQ(*switchedAt, *emptySince) << "on the first frame the cabin was empty";
  EXPECT_FALSE(door.door->Object().ActiveSelf()) << "the door is out of the way";
  EXPECT_EQ(PlacementStep().VCam.Get(),
            invertedAtSwitch ? PlacementStep().LEFTCam.Get() : PlacementStep().RIGHTCam.Get());

  // Lets the blend to the side camera finish, so the next presses are aimed through a view at
  // rest.
  Frames(0.5);
  PlaceEveryHandle();
  ExpectPlaced();
  // Laying the body down must not set off the switch a second time.
  EXPECT_EQ(PlacementStep().SwitchCount(), 1);
}

// Both poses are tried with the car straight, then one with it turned a quarter to each side, so
// the side camera and the targets cannot depend on the world axes.
INSTANTIATE_TEST_SUITE_P(Poses, CarPlacement,
                         testing::Values(std::pair(0.f, content::DollPose::OnBack),
                                         std::pair(0.f, content::DollPose::OnBackMirrored),
                                         std::pair(90.f, content::DollPose::OnBack),
                                         std::pair(-90.f, content::DollPose::OnBackMirrored)));

}  // namespace
