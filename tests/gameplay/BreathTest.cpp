// The rescue-breath step: the gauge's fill, drain and over-inflation, its label and marks, the
// step's camera, hands and head; and a level's breath step played through the screen.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/ObjectScreenPosition.h"
#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "content/steps/Breath.h"
#include "content/ui/UiKit.h"
#include "core/GlobalStateManager.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/ui/GroupAlpha.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "gameplay/breath/BreathManager.h"
#include "gameplay/breath/BreathStep.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "support/HostFixture.h"

namespace {

using engine::InputEvent;
using glm::vec3;

float Distance(const vec3& a, const vec3& b) {
  return glm::length(a - b);
}

// Takes the rotation that turns a into b and gives its angle in degrees. Normalising the product
// first keeps rounding from pushing w past 1, where the arc cosine has no value.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// Fixture put together from bare components, so the tests can read and retune the step and the
// gauge directly. A test calls Start first, then works the finger with Hold and Release and moves
// time with StepFrames or StepSeconds; a pushed input event is seen in a frame stepped after it.
class Breaths : public testing_support::HostFixture {
 protected:
  const vec3 kHandFinal{0.9f, 0.5f, 2.f};
  // Camera shift at full lean, about 0.141 units long. The camera checks take fractions of that
  // length as their tolerance.
  const vec3 kLean{0.f, -0.1f, 0.1f};
  // Pitch added at full lean: the right camera goes from 40 to 45 degrees and keeps its yaw of
  // -20.
  const vec3 kLeanTurn{5.f, 0.f, 0.f};

  // These pointers stay null until the scene callback in Start fills them, so no test may read
  // them before that call.
  GlobalStateManager* state = nullptr;
  TaviGameView* view = nullptr;
  StepManager* steps = nullptr;
  BreathStep* step = nullptr;
  StartCameraStep* after = nullptr;
  BreathManager* gauge = nullptr;
  engine::GroupAlpha* panel = nullptr;
  engine::SceneObject* frame = nullptr;
  engine::VirtualCamera* left = nullptr;
  engine::VirtualCamera* right = nullptr;
  engine::SceneObject* hands = nullptr;
  engine::SceneObject* head = nullptr;
  engine::ConfigurableJoint* neck = nullptr;
  engine::RigidBody* hair = nullptr;
  engine::BlendShapeMesh* body = nullptr;
  engine::BlendShapeMesh* shirt = nullptr;
  std::vector<engine::HapticPattern> haptics;

  // A head (with its neck and a lock of hair) beside a still chest, the HUD, the gauge with three
  // marks and the step, which starts on the first frame with the level in GAME.
  void Start(bool inverted = false) {
    engine::BuildList list;
    list.Add("scenes/test/Breaths.scene", [this, inverted](engine::Scene& s) {
      state = &s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& hud = s.CreateObject("Hud");
      view = &hud.AddComponent<TaviGameView>();
      view->InfoText = &s.CreateObject("Info", &hud).AddComponent<engine::Label>();
      view->CheckImage = &s.CreateObject("Check", &hud).AddComponent<engine::Image>();
      view->CheckImage->color.a = 0.f;

      engine::SceneObject& doll = s.CreateObject("Doll");
      engine::SceneObject& chest = s.CreateObject("Chest", &doll);
      auto& chestBody = chest.AddComponent<engine::RigidBody>();
      // Kinematic, so the neck joint cannot drag the chest along when the head moves.
      chestBody.isKinematic = true;
      head = &s.CreateObject("Head", &doll);
      // The side of the chest the head lies on decides which way round the body is: at +0.7 the
      // step picks RIGHTCam, at -0.7 LEFTCam.
      head->GetTransform().SetLocalPosition({inverted ? -0.7f : 0.7f, 0.f, 0.f});
      // Turned 20 degrees off straight, so the later check for a straight head fails unless the
      // step has turned it.
      head->GetTransform().SetLocalEulerAngles({0.f, 20.f, 0.f});
      // This scene has no ground, so gravity would pull the head down.
      head->AddComponent<engine::RigidBody>().useGravity = false;
      neck = &head->AddComponent<engine::ConfigurableJoint>();
      neck->connectedBody = &chestBody;
      // The second and third values are not zero, so a test can tell that the step zeroes the
      // limit itself and leaves the rest as it was.
      neck->lowAngularXLimit = {-30.f, 0.2f, 5.f};
      neck->highAngularXLimit = {30.f, 0.2f, 5.f};
      neck->angularYLimit = {40.f, 0.3f, 6.f};
      neck->angularZLimit = {30.f, 0.4f, 7.f};
      engine::SceneObject& lock = s.CreateObject("Hair", &doll);
      lock.GetTransform().SetLocalPosition(head->GetTransform().LocalPosition() + vec3(0, 0.1f, 0));
      lock.AddComponent<Hair>();
      hair = &lock.AddComponent<engine::RigidBody>();
      hair->useGravity = false;
      // The tests read shapes 0 and 3 for the swelling chest and shape 1 for the mouth.
      body = &chest.AddComponent<engine::BlendShapeMesh>(6);
      shirt = &s.CreateObject("Shirt", &chest).AddComponent<engine::BlendShapeMesh>(2);
      auto& bodyRef = doll.AddComponent<BodyRef>();
      bodyRef.Head = head;
      bodyRef.Chest = &chest;

      engine::SceneObject& panelObject = s.CreateObject("Panel", &hud);
      panel = &panelObject.AddComponent<engine::GroupAlpha>();
      panel->alpha = 0.f;
      gauge = &panelObject.AddComponent<BreathManager>();
      frame = &s.CreateObject("Frame", &panelObject);
      auto& fill = s.CreateObject("Fill", frame).AddComponent<engine::Image>();
      // One image is both the fill and the tinted inside, so fillAmount and colour are read from
      // the same object through two fields.
      gauge->BreathFill = {&fill};
      gauge->InsideBreath = &fill;
      // Pure green and pure red make the mix easy to read: half way gives 0.5 in both channels.
      gauge->ColorNormal = {0.f, 1.f, 0.f, 1.f};
      gauge->ColorOver = {1.f, 0.f, 0.f, 1.f};
      gauge->Text = &s.CreateObject("Text", &panelObject).AddComponent<engine::Label>();
      // The label already shows what an empty gauge asks for, so the first change the haptics test
      // meets is the one to the release text.
      gauge->Text->text = BreathManager::kHoldText;
      for (int i = 0; i < 3; ++i) {
        // A mark gets a slot of its own because the pop scales the slot, the mark's parent, and
        // not the mark.
        engine::SceneObject& slot = s.CreateObject("Slot", &panelObject);
        auto& mark = s.CreateObject("Mark", &slot).AddComponent<engine::Image>();
        mark.SetEnabled(false);
        gauge->ValidFeedback.push_back(&mark);
      }
      gauge->MeshBlendShape = body;
      gauge->ShirtMeshBlendShape = shirt;

      engine::SceneObject& stepsObject = s.CreateObject("Steps");
      engine::SceneObject& stepObject = s.CreateObject("Breath", &stepsObject);
      step = &stepObject.AddComponent<BreathStep>();
      step->ShowText = "Give breaths";
      engine::SceneObject& rightCam = s.CreateObject("RIGHTCam", &stepObject);
      rightCam.GetTransform().SetLocalPosition({0.9f, 0.7f, -0.6f});
      rightCam.GetTransform().SetLocalEulerAngles({40.f, -20.f, 0.f});
      right = &rightCam.AddComponent<engine::VirtualCamera>();
      // Both cameras start switched off, so one that is active after Start is the step's choice.
      rightCam.SetActive(false);
      engine::SceneObject& leftCam = s.CreateObject("LEFTCam", &stepObject);
      leftCam.GetTransform().SetLocalPosition({-0.9f, 0.7f, -0.6f});
      leftCam.GetTransform().SetLocalEulerAngles({40.f, 20.f, 0.f});
      left = &leftCam.AddComponent<engine::VirtualCamera>();
      leftCam.SetActive(false);
      hands = &s.CreateObject("Hands");
      hands->SetActive(false);
      step->RIGHTCam = right;
      step->LEFTCam = left;
      step->Hands = hands;
      step->HandFinalPosition = kHandFinal;
      step->CameraBreathOffset = kLean;
      step->CameraBreathRotationOffset = kLeanTurn;
      after = &s.CreateObject("After", &stepsObject).AddComponent<StartCameraStep>();
      // Long enough for the following step to be still active when a test looks at it.
      after->Duration = 100.f;
      steps = &stepsObject.AddComponent<StepManager>();
      steps->Steps = {step, after};
      steps->StartDelay = 0.f;
    });
    MakeHost(std::move(list)).Start(0);
    // Subscribed before the first stepped frame, so a haptic played as the step starts would be
    // recorded too.
    Host().Services().Haptics().OnPlay.Subscribe(
        [this](engine::HapticPattern p) { haptics.push_back(p); });
    StepFrames(1);
    state->ChangeGameState(GameState::GAME);
    // No frame runs between the change of state and this check, so the step must have started by
    // the time ChangeGameState returns. ASSERT also needs Start to return void.
    ASSERT_TRUE(step->Started());
  }

  // The finger goes down in the middle of a 1080 by 1920 screen and stays down from frame to frame
  // until Release.
  void Hold() { Host().Input().Push({InputEvent::Type::PointerDown, {540.f, 960.f}, {}}); }
  void Release() { Host().Input().Push({InputEvent::Type::PointerUp, {540.f, 960.f}, {}}); }
  // One full breath at a gauge speed of 1 a second: hold past full, release, let it drain.
  void GiveBreath() {
    // Needs IncreaseSpeed at 1: the fill then reaches 1.1, past full and well short of the 2.0
    // that loses the level. At the default 0.1 it would reach 0.11 and the breath would not count.
    Hold();
    StepSeconds(1.1);
    Release();
    // This frame sees the release and counts the breath. The drain has just begun on return, so a
    // caller must step on until the gauge is empty before giving the next one.
    StepFrames(1);
  }
  const std::string& Label() const { return gauge->Text->text; }
};

// The default speed is 0.1 a second, and the fill runs on past 1 towards 2. The hold is checked at
// 9.9, 10.1, 15.0, 19.8 and 20.0 seconds, which is a fill of 0.99, 1.01, 1.5, 1.98 and 2.0: on
// both sides of full, half way over, just before the loss and at it.
TEST_F(Breaths, HoldingFromEmptyIsFullAfterTenSecondsAndLosesTheLevelAfterTwenty) {
  Start();
  Hold();
  StepSeconds(9.9);
  EXPECT_LT(gauge->CurrentFill(), 1.f);
  EXPECT_EQ(Label(), "Hold");
  StepSeconds(0.2);
  EXPECT_GE(gauge->CurrentFill(), 1.f);
  EXPECT_EQ(Label(), "Release");

  // Half way to over-inflated: the fill stays full, the tint is half way, the chest is full and
  // the gauge has swollen by 15 %.
  StepSeconds(4.9);
  // An ASSERT, because the values below are worked out for a fill of 1.5 and mean nothing at
  // another.
  ASSERT_NEAR(gauge->CurrentFill(), 1.5f, 0.002f);
  EXPECT_FLOAT_EQ(gauge->BreathFill[0]->fillAmount, 1.f);
  EXPECT_NEAR(gauge->InsideBreath->color.r, 0.5f, 0.01f);
  EXPECT_NEAR(gauge->InsideBreath->color.g, 0.5f, 0.01f);
  EXPECT_NEAR(frame->GetTransform().LocalScale().x, 1.15f, 0.001f);
  // The chest shapes stop at weight 100; the overfill does not take them on to 150.
  for (int shape : {0, 3})
    EXPECT_FLOAT_EQ(body->GetWeight(shape), 100.f) << shape;
  EXPECT_FLOAT_EQ(shirt->GetWeight(0), 100.f);

  StepSeconds(4.8);
  EXPECT_EQ(state->CurrentGameState(), GameState::GAME);
  StepSeconds(0.2);
  EXPECT_EQ(state->CurrentGameState(), GameState::FAILURE);
  // The fill passed 1 on its way to 2, yet no mark is lit: a breath counts on release, not on
  // reaching full.
  EXPECT_EQ(gauge->LitMarks(), 0);
}

// Nine seconds fill the gauge to 0.9 and one second of draining leaves 0.8. Half a second of
// holding then adds 0.05, which gives 0.85 and shows that the fill did not restart from empty.
TEST_F(Breaths, AReleaseBelowFullDoesNotCountAndHoldingAgainFillsFromWhereItIs) {
  Start();
  Hold();
  StepSeconds(9.0);
  Release();
  StepSeconds(1.0);
  EXPECT_NEAR(gauge->CurrentFill(), 0.8f, 0.002f);
  EXPECT_EQ(gauge->LitMarks(), 0);
  // Exhale is true here because a breath that did not count leaves the gauge open to the finger.
  // It is false while a counted breath drains.
  EXPECT_TRUE(gauge->Exhale());
  EXPECT_EQ(Label(), "Hold");
  EXPECT_NEAR(body->GetWeight(0), 80.f, 0.2f) << "the chest deflates with the gauge";

  Hold();
  StepSeconds(0.5);
  EXPECT_NEAR(gauge->CurrentFill(), 0.85f, 0.002f);
}

TEST_F(Breaths, AReleaseAtOneAndAHalfCountsOnceThenDrainsFromFullWhateverTheFinger) {
  Start();
  Hold();
  StepSeconds(15.0);
  Release();
  StepFrames(1);
  // The release drops the overfill: the first frame drains from 1 and not from 1.5, by 0.1 / 60,
  // about 0.0017.
  EXPECT_NEAR(gauge->CurrentFill(), 1.f - 0.1f / 60.f, 1e-4f);
  EXPECT_EQ(gauge->LitMarks(), 1);
  EXPECT_FALSE(gauge->Exhale());
  EXPECT_EQ(Label(), "Release");

  // While it drains a finger neither fills the gauge nor leans the camera in.
  Hold();
  // Two seconds of draining take the fill from about 0.998 to 0.798, inside the tolerance. Had the
  // finger filled the gauge, it would stand near 1.2.
  StepSeconds(2.0);
  EXPECT_NEAR(gauge->CurrentFill(), 0.8f, 0.002f);
  // Fifteen seconds of holding had leaned the camera in. Being this close to its resting place
  // means it eased back although a finger is down.
  EXPECT_LT(Distance(right->GetTransform().Position(), {0.9f, 0.7f, -0.6f}),
            0.03f * glm::length(kLean));
  // The finger goes up before the gauge is empty, since one still down at that point could begin
  // the next fill.
  Release();
  // With the two seconds before, this would drain 1.01, more than the gauge held, so the fill must
  // stop at exactly 0.
  StepSeconds(8.1);
  EXPECT_FLOAT_EQ(gauge->CurrentFill(), 0.f);
  EXPECT_TRUE(gauge->Exhale());
  EXPECT_EQ(Label(), "Hold");
  EXPECT_EQ(gauge->LitMarks(), 1);
}

TEST_F(Breaths, EachChangeOfTheLabelGivesOneLightHapticAndOnePulse) {
  Start();
  gauge->IncreaseSpeed = gauge->DecreaseSpeed = 1.f;
  Hold();
  // Stepping one frame at a time stops on the frame in which the label changes, so the pulse is
  // timed from its start.
  while (Label() == "Hold")
    StepFrames(1);
  EXPECT_EQ(haptics, std::vector{engine::HapticPattern::LightImpact});
  engine::Transform& label = gauge->Text->GetTransform();
  // At 0.225 seconds the label is near 1.14 times its size, and by 0.525 it must be back at 1.
  StepSeconds(0.225);
  EXPECT_NEAR(label.LocalScale().x, 1.14f, 0.005f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(label.LocalScale().x, 1.f);

  // Holding on and the counted breath ask for "Release" again: nothing more.
  StepSeconds(0.3);
  // The hold has lasted about 1.83 seconds at a speed of 1, so the fill is still under 2 and the
  // release counts as a breath.
  Release();
  StepSeconds(0.5);
  EXPECT_EQ(gauge->LitMarks(), 1);
  EXPECT_EQ(haptics.size(), 1u);
  // That makes 1.2 seconds of draining at 1 a second: the gauge is empty, and the label's return
  // to "Hold" brings the second haptic.
  StepSeconds(0.7);
  EXPECT_EQ(Label(), "Hold");
  EXPECT_EQ(haptics.size(), 2u);
}

class BreathsEitherWayRound : public Breaths, public testing::WithParamInterface<bool> {};

// The first checks run before another frame is stepped, so they hold what the step sets at once:
// camera, text, hands' scale, joint limits and constraints. What moves over time is checked after
// 0.55 seconds.
TEST_P(BreathsEitherWayRound, TheStepTurnsToTheFaceHoldsTheHeadAndFreezesTheHair) {
  const bool inverted = GetParam();
  Start(inverted);
  engine::VirtualCamera* chosen = inverted ? left : right;
  engine::VirtualCamera* other = inverted ? right : left;
  EXPECT_EQ(step->VCam.Get(), chosen) << inverted;
  EXPECT_TRUE(chosen->Object().ActiveSelf());
  EXPECT_FALSE(other->Object().ActiveSelf());
  EXPECT_EQ(view->InfoText->text, "GIVE BREATHS");
  EXPECT_TRUE(hands->ActiveSelf());
  // Two negative axes amount to a half turn about z, so the hands are turned round and not
  // mirrored into their opposites.
  EXPECT_EQ(hands->GetTransform().LocalScale(), inverted ? vec3(-1.f, -1.f, 1.f) : vec3(1.f));

  // The neck is locked by setting its limits to 0, while bounciness and the third value keep what
  // Start gave them.
  EXPECT_FLOAT_EQ(neck->highAngularXLimit.limit, 0.f);
  EXPECT_FLOAT_EQ(neck->highAngularXLimit.bounciness, 0.2f);
  EXPECT_FLOAT_EQ(neck->lowAngularXLimit.limit, 0.f);
  EXPECT_EQ(neck->angularYLimit, (engine::JointLimit{0.f, 0.3f, 6.f}));
  EXPECT_EQ(neck->angularZLimit, (engine::JointLimit{0.f, 0.4f, 7.f}));
  // The head may no longer turn but can still shift; the hair is frozen in place as well.
  EXPECT_EQ(head->GetComponent<engine::RigidBody>()->constraints,
            engine::RigidBodyConstraints::FreezeRotation);
  EXPECT_EQ(hair->constraints, engine::RigidBodyConstraints::FreezeAll);
  EXPECT_FLOAT_EQ(gauge->MouthBlendShape(), 0.f);

  StepSeconds(0.55);
  // For an inverted body x and z change sign, and x moves a further -0.05 and y +0.05: (0.9, 0.5,
  // 2) becomes (-0.95, 0.55, -2).
  const vec3 handsAt = inverted ? vec3(-0.95f, 0.55f, -2.f) : kHandFinal;
  EXPECT_LT(Distance(hands->GetTransform().Position(), handsAt), 1e-4f) << inverted;
  // The quaternion is written w first, so this is no rotation at all; the head began 20 degrees
  // away from it.
  EXPECT_LT(DegreesBetween(head->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.5f);
  EXPECT_FLOAT_EQ(panel->alpha, 1.f);
  EXPECT_FLOAT_EQ(gauge->MouthBlendShape(), 100.f);
  EXPECT_FLOAT_EQ(body->GetWeight(1), 100.f);
}

INSTANTIATE_TEST_SUITE_P(Orientations, BreathsEitherWayRound, testing::Bool(),
                         [](const auto& test) { return test.param ? "Inverted" : "Normal"; });

TEST_F(Breaths, TheCameraLeansInWhileThePlayerBlowsAndEasesBackAfter) {
  Start();
  const vec3 from = right->GetTransform().Position();
  const glm::quat turnedFrom = right->GetTransform().LocalRotation();
  // The lean is added to the Euler angles before the conversion, which gives (45, -20, 0).
  // Multiplying two quaternions would not in general give the same rotation.
  const glm::quat turnedTo = engine::QuatFromEuler(vec3(40.f, -20.f, 0.f) + kLeanTurn);
  Hold();
  StepSeconds(0.5);
  // This is the distance still to go, so after half a second more than a fifth of the lean must be
  // left.
  const float partWay = Distance(right->GetTransform().Position(), from + kLean);
  EXPECT_GT(partWay, 0.2f * glm::length(kLean)) << "it eases, it does not jump";
  StepSeconds(3.0);
  EXPECT_LT(Distance(right->GetTransform().Position(), from + kLean), 0.01f * glm::length(kLean));
  EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), turnedTo), 0.1f);

  // The fill is only about 0.35 here, so the camera returns after a release that counts as no
  // breath.
  Release();
  StepSeconds(3.5);
  EXPECT_LT(Distance(right->GetTransform().Position(), from), 0.01f * glm::length(kLean));
  EXPECT_LT(DegreesBetween(right->GetTransform().LocalRotation(), turnedFrom), 0.1f);
}

// After the third breath the clock is read at about 0.32, 0.92, 1.27, 1.97 and 2.07 seconds: mouth
// shut and hands gone back, panel still shown, panel faded, step still active, step over.
TEST_F(Breaths, TheThirdBreathChecksAtOnceClosesTheMouthAndEndsTheStepTwoSecondsLater) {
  Start();
  gauge->IncreaseSpeed = gauge->DecreaseSpeed = 1.f;
  for (int breath = 1; breath <= 2; ++breath) {
    GiveBreath();
    EXPECT_EQ(gauge->LitMarks(), breath);
    StepSeconds(0.1);
    // Breaths count from 1 and marks from 0.
    engine::SceneObject& slot = *gauge->ValidFeedback[breath - 1]->Object().Parent();
    EXPECT_NEAR(slot.GetTransform().LocalScale().x, 1.2f, 0.01f) << "the mark pops";
    // With the 0.1 before it this outlasts the one-second drain. The ASSERT matters because a
    // gauge still draining would ignore the next hold.
    StepSeconds(1.1);
    ASSERT_EQ(Label(), "Hold");
  }
  // Two breaths have left the check at its own size, so the 2 read further down comes from the
  // third.
  EXPECT_FLOAT_EQ(view->CheckImage->GetTransform().LocalScale().x, 1.f);

  // Opened here so that the count covers the third breath and what follows, not the two before.
  engine::LogCapture log;
  GiveBreath();
  EXPECT_EQ(gauge->LitMarks(), 3);
  EXPECT_FLOAT_EQ(view->CheckImage->GetTransform().LocalScale().x, 2.f) << "the check, at once";
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Succed !! "), 1u);
  StepSeconds(0.32);
  EXPECT_FLOAT_EQ(gauge->MouthBlendShape(), 0.f);
  EXPECT_FLOAT_EQ(body->GetWeight(1), 0.f);
  // The hands withdraw 3 units towards negative z and are still active there.
  EXPECT_LT(Distance(hands->GetTransform().Position(), kHandFinal + vec3(0.f, 0.f, -3.f)), 1e-4f);
  EXPECT_TRUE(hands->ActiveSelf());

  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel->alpha, 1.f);
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(panel->alpha, 0.f);
  StepSeconds(0.7);
  EXPECT_TRUE(step->IsActive());
  EXPECT_EQ(steps->StepIndex(), 0);
  StepSeconds(0.1);
  EXPECT_FALSE(step->IsActive());
  EXPECT_FALSE(step->Started());
  EXPECT_FALSE(right->Object().ActiveSelf());
  EXPECT_TRUE(after->IsActive());
  EXPECT_EQ(state->CurrentGameState(), GameState::GAME);
}

// A level's breath step, built by the content builder around a real doll, played through the
// screen as a player does: hold while the label says "Hold", let go when it says "Release".
class BreathLevel : public testing_support::HostFixture {
 protected:
  content::DollParts doll;
  content::HandsParts hands;
  content::BreathGaugeParts gauge;
  BreathStep* step = nullptr;
  GlobalStateManager* state = nullptr;

  void Build(float yawDegrees) {
    engine::BuildList list;
    list.Add("scenes/test/BreathLevel.scene", [this, yawDegrees](engine::Scene& s) {
      state = &s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.SetLayer(engine::Layers::ToIndex("Ground"));
      // The box is 0.5 thick and centred at -0.25, so its top is at y = 0, and the doll starts
      // 0.02 above it.
      ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
      doll =
          content::BuildDoll(s, nullptr, content::DollPose::OnBack, {0.f, 0.02f, 0.f}, yawDegrees);
      auto& bodyRef = doll.root->AddComponent<BodyRef>();
      bodyRef.Head = doll.parts[content::kHead];
      bodyRef.Hips = doll.parts[content::kHips];
      bodyRef.Chest = doll.parts[content::kChest];
      for (const auto& lock : doll.hairs)
        lock->AddComponent<Hair>();
      hands = content::BuildHands(s, nullptr);

      engine::SceneObject& camera = s.CreateObject("MainCamera");
      camera.AddComponent<engine::Camera>();
      // The blend is long over when PlayThrough checks the face, at a fill above 0.3, some three
      // seconds into the first hold.
      camera.AddComponent<engine::CameraBrain>().defaultBlendSeconds = 1.f;
      // Gives the brain a camera to show before the step turns on its own.
      engine::SceneObject& overview = s.CreateObject("Overview");
      overview.GetTransform().SetLocalPosition({0.f, 2.5f, -2.f});
      overview.GetTransform().LookAt({0.f, 0.f, 0.f});
      overview.AddComponent<engine::VirtualCamera>();

      engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
      engine::SceneObject& hud = content::ui::Stretch(canvas, "GameView");
      hud.AddComponent<TaviGameView>();
      gauge = content::BuildBreathGauge(hud, doll);
      engine::SceneObject& stepsObject = s.CreateObject("Steps");
      step = &content::BuildBreathStep(s, &stepsObject, doll, hands);
      stepsObject.AddComponent<StepManager>().Steps = {step};
    });
    MakeHost(std::move(list)).Start(0);
  }

  // Returns the seconds from the step's start to its end.
  double PlayThrough() {
    EXPECT_EQ(gauge.panel->alpha, 0.f);
    EXPECT_FALSE(hands.root->ActiveSelf());
    const glm::vec2 thumb{540.f, 700.f};
    // Remembers the finger, so one event is pushed for a change of label and not one in every
    // frame.
    bool holding = false;
    bool checkedFace = false;
    int startFrame = -1;
    int frame = 0;
    // Gives up after 5400 frames, 90 seconds at 60 a second, so a step that does not end fails the
    // checks below and does not hang the test.
    for (; frame < 60 * 90; ++frame) {
      StepFrames(1);
      if (startFrame < 0 && step->IsActive()) startFrame = frame;
      if (startFrame >= 0 && !step->IsActive()) break;
      if (!gauge.manager->Started()) continue;
      const std::string& text = gauge.label->text;
      if (text == BreathManager::kHoldText && !holding) {
        Host().Input().Push({InputEvent::Type::PointerDown, thumb, {}});
        holding = true;
      } else if (text == BreathManager::kReleaseText && holding) {
        Host().Input().Push({InputEvent::Type::PointerUp, thumb, {}});
        holding = false;
      }
      // Once the camera has blended in: the face is in the middle of the screen and the hands
      // hold the head.
      if (!checkedFace && gauge.manager->CurrentFill() > 0.3f) {
        checkedFace = true;
        EXPECT_EQ(engine::Camera::Main()->GetComponent<engine::CameraBrain>()->LiveCamera(),
                  step->VCam.Get());
        const engine::SceneObject& head = *doll.parts[content::kHead];
        const auto onScreen = app::DefaultScreenPosition(head);
        EXPECT_TRUE(onScreen.has_value());
        // The check above does not stop the test, so an empty position must not be read here.
        if (onScreen) {
          EXPECT_NEAR(onScreen->x, 540.f, 150.f);
          EXPECT_NEAR(onScreen->y, 960.f, 250.f);
        }
        const vec3 headAt = head.GetTransform().Position();
        for (const auto& hand : {hands.left, hands.right})
          EXPECT_LT(Distance(hand->GetTransform().Position(), headAt), 0.2f) << hand->Name();
      }
    }
    EXPECT_TRUE(checkedFace);
    EXPECT_FALSE(step->IsActive());
    EXPECT_EQ(gauge.manager->LitMarks(), 3);
    EXPECT_NE(state->CurrentGameState(), GameState::FAILURE);
    EXPECT_FLOAT_EQ(gauge.panel->alpha, 0.f);
    return (frame - startFrame) * frameSeconds;
  }
};

// Three breaths of a ten-second hold and a ten-second drain each (the last drain cut short by
// the end two seconds after it), at the default speeds.
TEST_F(BreathLevel, ThreeBreathsThroughTheScreenEndTheStepWithTheHeadTowardsPlusX) {
  Build(90.f);
  ASSERT_FALSE(BodyRef::Instance()->IsInverted());
  // Three holds and two full drains of ten seconds, then the last two seconds, make 52. The
  // tolerance leaves room for the frames between a change of label and the finger's answer.
  EXPECT_NEAR(PlayThrough(), 52.0, 0.2);
}

TEST_F(BreathLevel, ThreeBreathsThroughTheScreenEndTheStepWithTheHeadTowardsMinusX) {
  Build(-90.f);
  ASSERT_TRUE(BodyRef::Instance()->IsInverted());
  EXPECT_NEAR(PlayThrough(), 52.0, 0.2);
}

}  // namespace
