// The scene's interactables: the car door tapped open (by hand-made and by built scenes), the
// hair follower, the shrinking touch marker and the editor's grid snap.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/doll/Car.h"
#include "content/steps/CarDoor.h"
#include "engine/camera/Camera.h"
#include "engine/host/Environment.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/interactables/HairPosition.h"
#include "gameplay/interactables/Snapable.h"
#include "gameplay/interactables/TapDoor.h"
#include "gameplay/interactables/TouchSphereFeedback.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "support/HostFixture.h"

namespace {

using engine::InputEvent;
using engine::SceneObject;

// Presses and releases over a world point, as seen by the main camera.
void TapAt(engine::Host& host, const glm::vec3& world) {
  // The point goes through the main camera as it stands now, so the host must be started. Both
  // events are queued before a frame runs, so the next frame receives press and release together.
  const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
  host.Input().Push(InputEvent{InputEvent::Type::PointerDown, {screen.x, screen.y}, {}});
  host.Input().Push(InputEvent{InputEvent::Type::PointerUp, {screen.x, screen.y}, {}});
}

// The rotations are the same turn (either sign of the quaternion).
bool SameTurn(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and q and
  // -q are one rotation, hence the absolute value. The limit of 0.99999 lets through a difference
  // of about half a degree.
  return std::abs(glm::dot(a, b)) > 0.99999f;
}

// A door panel in front of the camera, its tap step second in the list after a one-second shot.
class Door : public testing_support::HostFixture {
 protected:
  // These pointers stay null until the scene builder runs inside Start, and they point into that
  // scene, so they are good only while it is loaded.
  TapDoor* door = nullptr;
  TapStep* step = nullptr;
  TaviGameView* view = nullptr;
  engine::VirtualCamera* stepCam = nullptr;
  engine::VirtualCamera* secondCam = nullptr;
  SceneObject* hint = nullptr;
  StepManager* manager = nullptr;
  int haptics = 0;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Door.scene", [this](engine::Scene& s) {
      SceneObject& hud = s.CreateObject("Hud");
      view = &hud.AddComponent<TaviGameView>();
      view->CheckImage = &s.CreateObject("Check", &hud).AddComponent<engine::Image>();
      // Starts fully transparent, so an alpha above zero later can only come from the check mark
      // being shown.
      view->CheckImage->color.a = 0.f;
      SceneObject& camera = s.CreateObject("MainCamera");
      // Same height as the door and five metres in front of it, so the door's position projects
      // onto its own collider.
      camera.GetTransform().SetLocalPosition({0.f, 1.f, -5.f});
      camera.AddComponent<engine::Camera>();

      SceneObject& panel = s.CreateObject("Door");
      panel.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
      panel.AddComponent<engine::BoxCollider>().size = {1.f, 1.5f, 0.1f};
      door = &panel.AddComponent<TapDoor>();
      hint = &s.CreateObject("Hint");
      hint->SetActive(false);
      // Loops over the addresses of the two fields so that each one is filled in. Both camera
      // objects start switched off; one found active later was turned on by the step or by the
      // tap.
      for (engine::VirtualCamera** cam : {&stepCam, &secondCam}) {
        SceneObject& o = s.CreateObject(cam == &stepCam ? "StepCam" : "SecondCam");
        o.SetActive(false);
        *cam = &o.AddComponent<engine::VirtualCamera>();
      }
      SceneObject& steps = s.CreateObject("Steps");
      auto& intro = s.CreateObject("Intro", &steps).AddComponent<StartCameraStep>();
      step = &s.CreateObject("OpenDoor", &steps).AddComponent<TapStep>();
      step->VCam = stepCam;
      door->Step = step;
      door->SecondCam = secondCam;
      door->TapCallToAction = hint;
      // The list order is the running order: index 0 is the shot, 1 the door, and a StepIndex of 2
      // means that both are over.
      manager = &steps.AddComponent<StepManager>();
      manager->Steps = {&intro, step};
    });
    MakeHost(std::move(list)).Start(0);
    // Counts one haptic pattern only, so a pulse of another kind does not disturb the expected
    // count of one.
    Host().Services().Haptics().OnPlay.Subscribe([this](engine::HapticPattern p) {
      if (p == engine::HapticPattern::RigidImpact) ++haptics;
    });
  }

  // Aims at the door's position whether or not its collider is on, so the same call also serves
  // for taps that must miss.
  void Tap() { TapAt(Host(), door->GetTransform().Position()); }
  bool ColliderOn() const { return door->GetComponent<engine::Collider>()->Enabled(); }
  bool Opened() const {
    return SameTurn(door->GetTransform().LocalRotation(),
                    engine::QuatFromEuler(TapDoor::kOpenEulerAngles));
  }
};

TEST_F(Door, ATapOpensTheDoorOnceAndTheSwingEndsTheStep) {
  StepSeconds(1.6);  // the shot of one second starts at 0.5 and hands over to the door
  ASSERT_TRUE(step->Started());
  EXPECT_TRUE(hint->ActiveSelf());

  Tap();
  // The queued tap is handled in this one frame: the door is done, its collider off and the step's
  // camera exchanged before the swing has got anywhere.
  StepFrames(1);
  EXPECT_TRUE(door->IsDone());
  EXPECT_EQ(haptics, 1);
  EXPECT_FALSE(ColliderOn());
  EXPECT_EQ(step->VCam.Get(), secondCam);
  EXPECT_TRUE(secondCam->Object().ActiveSelf());
  EXPECT_FALSE(stepCam->Object().ActiveSelf());
  // The hint and the check mark are read a frame later than the rest, once the step has had
  // another frame to react to the tap.
  StepFrames(1);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_GT(view->CheckImage->color.a, 0.f) << "the check mark shows at once";

  Tap();  // on where the door was: its collider is off
  StepFrames(1);
  door->OnTap();  // and even delivered, a second tap does nothing
  // Since the tap 0.4 s and two frames have passed, well within the one-second swing. The 0.6 s
  // that follow carry it just past its end.
  StepSeconds(0.4);
  EXPECT_EQ(haptics, 1);
  EXPECT_TRUE(step->Started()) << "the step waits for the swing";
  EXPECT_FALSE(Opened());

  StepSeconds(0.6);
  EXPECT_TRUE(Opened());
  EXPECT_FALSE(step->Started());
  EXPECT_FALSE(secondCam->Object().ActiveSelf()) << "the step's end turns the door camera off";
  EXPECT_EQ(manager->StepIndex(), 2);
  // Another second on, the hint must still be hidden: the end of the step does not bring it back.
  StepSeconds(1.0);
  EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(Door, ATapBeforeItsStepDoesNothingAndTheStepStillRunsToItsEnd) {
  // The shot runs from 0.5 s to 1.5 s, so 0.7 s falls inside it and the manager still stands at
  // index 0.
  StepSeconds(0.7);  // the shot is on, the door's step not yet
  EXPECT_FALSE(hint->ActiveSelf());
  Tap();
  StepFrames(1);
  EXPECT_FALSE(door->IsDone());
  EXPECT_EQ(haptics, 0);
  EXPECT_TRUE(ColliderOn());
  EXPECT_FALSE(view->CheckImage->color.a > 0.f);
  EXPECT_EQ(manager->StepIndex(), 0) << "the shot is not cut short";
  step->EndStep();  // nor can the step be ended before it has started
  EXPECT_EQ(manager->StepIndex(), 0);

  // Brings the clock to about 1.72 s, past the hand-over at 1.5 s. The early tap must have left
  // the door in working order for this second one.
  StepSeconds(1.0);
  ASSERT_TRUE(step->Started());
  EXPECT_TRUE(hint->ActiveSelf());
  Tap();
  // The tap is handled in the first of these frames, and the rest leave enough time for the full
  // one-second swing.
  StepSeconds(1.1);
  EXPECT_TRUE(Opened());
  EXPECT_FALSE(step->Started());
  EXPECT_FALSE(stepCam->Object().ActiveSelf());
  EXPECT_FALSE(secondCam->Object().ActiveSelf());
  EXPECT_EQ(manager->StepIndex(), 2);
  step->EndStep();  // an end after the end moves nothing on
  EXPECT_EQ(manager->StepIndex(), 2);
}

// The door of a built car, tapped where the autoplayer taps it: the centre of the door leaf's
// collider, seen from the step's camera.
TEST(CarDoor, TheBuiltDoorSwingsOutwardsAboutItsHingeWhenTapped) {
  // The builder fills both structs by reference during Start. They are declared ahead of the host
  // and so outlive it.
  content::CarParts car;
  content::CarDoorParts parts;
  engine::BuildList list;
  list.Add("scenes/test/CarDoor.scene", [&](engine::Scene& s) {
    // Neither at the origin nor square to the world axes, so a swing worked out in world space
    // instead of the car's own space would show up in the checks below.
    car = content::BuildCar(s, nullptr, {1.f, 0.f, 2.f}, 30.f);
    SceneObject& steps = s.CreateObject("Steps");
    parts = content::BuildCarDoor(s, &steps, car);
    steps.AddComponent<StepManager>().Steps = {parts.step.Get()};
    SceneObject& camera = s.CreateObject("MainCamera");
    camera.AddComponent<engine::Camera>();
  });
  engine::HostOptions options;
  options.buildList = std::move(list);
  engine::Host host(std::move(options));
  host.Start(0);
  // The main camera where the step's camera is (the brain would take it there).
  engine::Transform& eye = engine::Camera::Main()->GetTransform();
  eye.SetPosition(parts.stepCam->GetTransform().Position());
  eye.SetRotation(parts.stepCam->GetTransform().Rotation());

  // There is no fixture here to step the host, so the test advances it itself, 0.02 s a frame.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i)
      host.StepFrame(engine::ToMicroseconds(0.02));
  };
  SceneObject* leaf = host.Scenes().FindObject(content::kCarDoorObject);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf, &parts.door->Object());
  auto* collider = leaf->GetComponent<engine::BoxCollider>();
  const engine::Transform& frame = car.root->GetTransform();
  // Taken before the tap and in the car's space, where the car's place and its 30 degree turn drop
  // out of the comparison.
  const glm::vec3 closed = frame.InverseTransformPoint(car.door->GetTransform().Position());

  step(30);  // the step starts at 0.5 s
  ASSERT_TRUE(parts.step->Started());
  EXPECT_TRUE(parts.hint->ActiveSelf());
  EXPECT_TRUE(parts.stepCam->Object().ActiveSelf());
  // The collider's centre is an offset in the leaf's own space and has to be taken to world space
  // before it is projected.
  TapAt(host, leaf->GetTransform().TransformPoint(collider->centre));
  // 60 frames of 0.02 s make 1.2 s, enough for the one-second swing and the end of the step.
  step(60);
  EXPECT_TRUE(parts.door->IsDone());
  EXPECT_FALSE(parts.step->Started());
  EXPECT_FALSE(parts.hint->ActiveSelf());

  // Out to the door's side and round towards the front, at the same height.
  const glm::vec3 open = frame.InverseTransformPoint(car.door->GetTransform().Position());
  // A door turning about its own origin would leave this point where it was. That it travels more
  // than 0.9 m sideways and 1.5 m forwards shows the turn is about a hinge set apart from it.
  EXPECT_LT(open.x, closed.x - 0.9f);
  EXPECT_GT(open.z, closed.z + 1.5f);
  EXPECT_NEAR(open.y, closed.y, 1e-3f);
}

class Followers : public testing_support::HostFixture {};

TEST_F(Followers, HairFollowsItsAnchorFromTheNextFrameAndKeepsItsScale) {
  SceneObject* anchor = nullptr;
  SceneObject* lock = nullptr;
  engine::BuildList list;
  list.Add("scenes/test/Hair.scene", [&](engine::Scene& s) {
    anchor = &s.CreateObject("Head");
    anchor->GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    lock = &s.CreateObject("Lock", anchor);
    lock->GetTransform().SetLocalPosition({0.f, 0.1f, 0.2f});
    // A turn of its own, which the follower is expected to give up: after a frame the lock has
    // exactly the anchor's rotation.
    lock->GetTransform().SetLocalEulerAngles({0.f, 45.f, 0.f});
    lock->GetTransform().SetLocalScale(glm::vec3(0.5f));
    lock->AddComponent<HairPosition>();
  });
  MakeHost(std::move(list)).Start(0);
  EXPECT_EQ(lock->Parent(), nullptr);
  EXPECT_EQ(lock->GetTransform().Position(), glm::vec3(1.f, 2.1f, 3.2f)) << "detached in place";

  anchor->GetTransform().SetLocalPosition({-1.f, 0.f, 0.f});
  anchor->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  // No frame has run since the anchor moved, so the lock must not have moved. A lock still
  // parented to the anchor would fail here.
  EXPECT_EQ(lock->GetTransform().Position(), glm::vec3(1.f, 2.1f, 3.2f));
  StepFrames(1);
  EXPECT_EQ(lock->Parent(), nullptr);
  // The local offset of the start, carried through the anchor's new position and 90 degree turn,
  // is where the lock has to be.
  const glm::vec3 expected = anchor->GetTransform().TransformPoint({0.f, 0.1f, 0.2f});
  EXPECT_LT(glm::distance(lock->GetTransform().Position(), expected), 1e-5f);
  EXPECT_TRUE(SameTurn(lock->GetTransform().Rotation(), anchor->GetTransform().Rotation()));
  EXPECT_LT(glm::distance(lock->GetTransform().LocalScale(), glm::vec3(0.5f)), 1e-5f);
}

TEST_F(Followers, ATouchMarkerShrinksAwayOnTheRecordLayerAndGoes) {
  // A Ref rather than a plain pointer: it turns false when the object is destroyed, which the last
  // check relies on.
  engine::Ref<SceneObject> marker;
  engine::BuildList list;
  list.Add("scenes/test/Touch.scene",
           [&](engine::Scene& s) { marker = &s.CreateObject("Marker"); });
  MakeHost(std::move(list)).Start(0);
  marker->AddComponent<TouchSphereFeedback>().Init(0.5f);
  EXPECT_EQ(marker->Layer(), engine::Layers::ToIndex("RecordLayer"));
  // Guards the equality above, which would also hold if both sides carried the same negative
  // index.
  EXPECT_GE(marker->Layer(), 0);
  EXPECT_EQ(marker->GetTransform().LocalScale(), glm::vec3(0.3f));
  // Half of the 0.5 s life given to Init, so the scale must lie strictly between nothing and the
  // 0.3 it started from. The 0.27 s after it bring the total to 0.52 s, just past the end.
  StepSeconds(0.25);
  const float half = marker->GetTransform().LocalScale().x;
  EXPECT_GT(half, 0.f);
  EXPECT_LT(half, 0.3f);
  StepSeconds(0.27);
  EXPECT_FALSE(marker) << "destroyed once it is gone";
}

TEST(Snap, RoundsToTheGridWithHalvesToEven) {
  struct Case {
    float a, snap, snapped;
  };
  // The value is divided by the grid, rounded and multiplied back. 0.25 by 0.5 is 0.5 steps and
  // goes to 0; 1.25 is 2.5 steps and goes to 2, giving 1. Rounding halves away from zero would
  // give 0.5 and 1.5. A grid of 0 returns the value as it came.
  const Case cases[] = {{0.6f, 0.5f, 0.5f},   {0.75f, 0.5f, 1.f}, {0.25f, 0.5f, 0.f},
                        {-0.75f, 0.5f, -1.f}, {1.25f, 0.5f, 1.f}, {2.6f, 1.f, 3.f},
                        {-0.2f, 0.5f, 0.f},   {0.37f, 0.f, 0.37f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Snapable::SnapTo(c.a, c.snap), c.snapped) << c.a << " by " << c.snap;
}

TEST_F(Followers, TheGridSnapWorksInTheEditorOnly) {
  SceneObject* object = nullptr;
  engine::BuildList list;
  list.Add("scenes/test/Snap.scene", [&](engine::Scene& s) {
    object = &s.CreateObject("Tile");
    object->AddComponent<Snapable>().zPosition = 2.f;
  });
  MakeHost(std::move(list)).Start(0);
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "play");
    // The setting is static and outlasts this host, so it is switched on for a single frame and
    // cleared before the check, leaving play mode for the tests that follow.
    engine::Environment::SetInsideEditor(editor);
    object->GetTransform().SetPosition({0.6f, 0.75f, 9.f});
    StepFrames(1);
    engine::Environment::SetInsideEditor(false);
    // In the editor 0.6 is 1.2 steps of 0.5 and snaps to 0.5, 0.75 is 1.5 steps and snaps to 1,
    // and z is replaced by the zPosition of 2 set above. In play mode nothing changes.
    const glm::vec3 expected = editor ? glm::vec3(0.5f, 1.f, 2.f) : glm::vec3(0.6f, 0.75f, 9.f);
    EXPECT_EQ(object->GetTransform().Position(), expected);
  }
}

}  // namespace
