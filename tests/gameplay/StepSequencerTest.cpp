// The sequencer, the trivial steps, the HUD's instruction box and check mark, and the body's
// orientation test.
#include <gtest/gtest.h>

#include "core/GlobalStateManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/host/DevelopmentBuildScope.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "gameplay/steps/TapStep.h"
#include "gameplay/steps/WaitForPlayStep.h"
#include "support/HostFixture.h"

namespace {

// Hosts one scene with a camera shot followed by a tap step, each with its own virtual camera, and
// a HUD wired by hand. The raw pointers are null until SetUp has started the host. They own
// nothing, since the objects belong to the scene.
class Steps : public testing_support::HostFixture {
 protected:
  StepManager* manager = nullptr;
  TaviGameView* view = nullptr;
  StartCameraStep* intro = nullptr;
  TapStep* tap = nullptr;
  engine::VirtualCamera* introCam = nullptr;
  engine::VirtualCamera* tapCam = nullptr;

  void SetUp() override {
    engine::BuildList list;
    // The builder captures the fixture and no locals of SetUp, so it can be moved into the host
    // with the list and still fill the members.
    list.Add("scenes/test/Steps.scene", [this](engine::Scene& s) {
      s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& hud = s.CreateObject("Hud");
      view = &hud.AddComponent<TaviGameView>();
      view->InfoText = &s.CreateObject("Info", &hud).AddComponent<engine::Label>();
      view->InfoContainer = &s.CreateObject("Box", &hud).AddComponent<engine::LayoutRectangle>();
      view->InfoContainer->size = {500.f, 120.f};
      view->CheckImage = &s.CreateObject("Check", &hud).AddComponent<engine::Image>();
      // Alpha 0 is the hidden state that the check mark test takes as its starting point.
      view->CheckImage->color.a = 0.f;

      introCam = &s.CreateObject("IntroCam").AddComponent<engine::VirtualCamera>();
      tapCam = &s.CreateObject("TapCam").AddComponent<engine::VirtualCamera>();
      engine::SceneObject& steps = s.CreateObject("Steps");
      intro = &s.CreateObject("Intro", &steps).AddComponent<StartCameraStep>();
      intro->VCam = introCam;
      intro->ShowText = "Look";
      tap = &s.CreateObject("Door", &steps).AddComponent<TapStep>();
      tap->VCam = tapCam;
      tap->ShowText = "Open the door";
      manager = &steps.AddComponent<StepManager>();
      // The order here is the order of play: StepIndex 0 is the shot, 1 is the tap step, and 2 is
      // one past the end.
      manager->Steps = {intro, tap};
    });
    MakeHost(std::move(list)).Start(0);
  }
};

TEST_F(Steps, TheFirstStepStartsHalfASecondAfterTheFirstFrameWhateverTheState) {
  EXPECT_FALSE(introCam->Object().ActiveSelf()) << "step cameras are off until their step";
  EXPECT_FALSE(tapCam->Object().ActiveSelf());
  // The two waits straddle the half second: nothing has started at 0.45 s, and the shot is running
  // at 0.55 s.
  StepSeconds(0.45);
  EXPECT_FALSE(intro->IsActive());
  StepSeconds(0.1);
  EXPECT_EQ(GlobalStateManager::Instance()->CurrentGameState(), GameState::MAIN_MENU);
  EXPECT_TRUE(intro->IsActive());
  EXPECT_TRUE(introCam->Object().ActiveSelf());
  // The step was given "Look", so the text is put in capitals on its way to the label.
  EXPECT_EQ(view->InfoText->text, "LOOK");
  EXPECT_TRUE(engine::Host::Current().Services().Social().IsInitialised());
}

TEST_F(Steps, ACameraShotHandsOverAfterItsDurationAndTheLastStepEndsNothing) {
  StepSeconds(0.55);
  // The shot began at about 0.5 s and lasts one second. It is still active at 1.5 s in total, and
  // the next 0.1 s carries it past its end.
  StepSeconds(0.95);
  EXPECT_TRUE(intro->IsActive());
  StepSeconds(0.1);
  EXPECT_FALSE(intro->IsActive());
  EXPECT_FALSE(introCam->Object().ActiveSelf());
  EXPECT_TRUE(tap->Started());
  EXPECT_TRUE(tapCam->Object().ActiveSelf());
  EXPECT_EQ(manager->StepIndex(), 1);

  // Ending the tap step by hand stands in for a tap. The index moves from 1 to 2, where there is
  // no step, so CurrentStep is null; the further second shows that the index does not run on from
  // there.
  tap->EndStep();
  EXPECT_FALSE(tap->Started());
  EXPECT_FALSE(tapCam->Object().ActiveSelf());
  EXPECT_EQ(manager->StepIndex(), 2);
  EXPECT_EQ(manager->CurrentStep(), nullptr);
  StepSeconds(1.0);
  EXPECT_EQ(manager->StepIndex(), 2);
}

TEST_F(Steps, TheInstructionBoxFollowsTheTextLength) {
  manager->StartDelay = 60.f;  // no step text in the way
  StepFrames(1);
  EXPECT_EQ(view->InfoContainer->GetTransform().LocalScale(), glm::vec3(0.f));
  // Four letters widen the empty box from 264 to 384, which is 30 a character, while the height
  // keeps its 120. The empty text sits between two others to show that the box closes and then
  // opens again.
  const std::pair<const char*, float> cases[] = {{"abcd", 384.f}, {"", 264.f}, {"Hold", 384.f}};
  for (const auto& [text, width] : cases) {
    view->SetText(text);
    EXPECT_FLOAT_EQ(view->InfoContainer->size.x, width) << text;
    EXPECT_FLOAT_EQ(view->InfoContainer->size.y, 120.f);
    // The box changes scale over time, so the wait lets it settle: full size for a text, zero for
    // an empty one.
    StepSeconds(0.35);
    const float scale = *text ? 1.f : 0.f;
    EXPECT_FLOAT_EQ(view->InfoContainer->GetTransform().LocalScale().x, scale) << text;
  }
  EXPECT_EQ(view->InfoText->text, "HOLD");
}

TEST_F(Steps, TheCheckMarkShowsForItsDurationAndTheAKeyTriesIt) {
  StepFrames(1);
  EXPECT_FLOAT_EQ(view->CheckImage->color.a, 0.f);
  Host().Input().Push({engine::InputEvent::Type::Key, {}, "A"});
  StepFrames(1);
  EXPECT_FLOAT_EQ(view->CheckImage->GetTransform().LocalScale().x, 1.f)
      << "A is a development key: a player's build ignores it";
  // The scope lasts to the end of the test, so it must come after the first press, which has to be
  // ignored. The same key then doubles the mark's scale within one frame.
  engine::DevelopmentBuildScope dev(true);
  Host().Input().Push({engine::InputEvent::Type::Key, {}, "A"});
  StepFrames(1);
  EXPECT_FLOAT_EQ(view->CheckImage->GetTransform().LocalScale().x, 2.f);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(view->CheckImage->color.a, 1.f);
  EXPECT_FLOAT_EQ(view->CheckImage->GetTransform().LocalScale().x, 1.f);
  // With the frame of the press and the 0.4 s before it, this makes about 1.1 s. The next 0.25 s
  // brings it to about 1.35 s, so the mark has to vanish between those two times.
  StepSeconds(0.7);
  EXPECT_FLOAT_EQ(view->CheckImage->color.a, 1.f) << "still shown 1.1 s after the press";
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(view->CheckImage->color.a, 0.f);
}

// A level's opening: the wait for the player, a one-second shot, then a tap step.
class Flow : public testing_support::HostFixture {
 protected:
  GlobalStateManager* state = nullptr;
  StepManager* manager = nullptr;
  WaitForPlayStep* wait = nullptr;
  StartCameraStep* intro = nullptr;
  TapStep* tap = nullptr;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Flow.scene", [this](engine::Scene& s) {
      state = &s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& steps = s.CreateObject("Steps");
      wait = &s.CreateObject("Wait", &steps).AddComponent<WaitForPlayStep>();
      intro = &s.CreateObject("Intro", &steps).AddComponent<StartCameraStep>();
      intro->VCam = &s.CreateObject("IntroCam").AddComponent<engine::VirtualCamera>();
      // The tap step has no camera and the scene has no HUD, so these tests also run the sequence
      // with both absent.
      tap = &s.CreateObject("Door", &steps).AddComponent<TapStep>();
      manager = &steps.AddComponent<StepManager>();
      manager->Steps = {wait, intro, tap};
    });
    MakeHost(std::move(list)).Start(0);
  }

  void Push(engine::InputEvent::Type type) { Host().Input().Push({type, {540.f, 960.f}, {}}); }
};

TEST_F(Flow, TheLevelWaitsOnTheMenuAndThePressThatStartsItReachesNoStep) {
  // A minute is far beyond the half-second start delay, so what holds the level here is the wait
  // step, with the state still on the menu.
  StepSeconds(60.0);
  EXPECT_TRUE(wait->IsActive());
  EXPECT_FALSE(intro->IsActive());
  EXPECT_FALSE(intro->VCam->Object().ActiveSelf());

  // The level starts while the finger is down (as on a press), and the finger lifts later.
  Push(engine::InputEvent::Type::PointerDown);
  // This frame takes in the press before the state changes, so the finger is already down when the
  // game begins.
  StepFrames(1);
  state->ChangeGameState(GameState::GAME);
  StepFrames(10);
  EXPECT_TRUE(wait->IsActive()) << "a finger is still down";
  Push(engine::InputEvent::Type::PointerUp);
  // The release is applied in this frame and the wait step ends in the one after, so the shot does
  // not start in the frame that carries the release.
  StepFrames(1);
  EXPECT_TRUE(wait->IsActive()) << "not in the frame of the release";
  StepFrames(1);
  EXPECT_FALSE(wait->IsActive());
  EXPECT_TRUE(intro->IsActive());
  EXPECT_EQ(manager->StepIndex(), 1);
}

TEST_F(Flow, ALevelStartedInGameGoesStraightOn) {
  // The state changes before the first step has begun. The wait step then finds the game running
  // and no finger down, and hands over by 0.55 s.
  state->ChangeGameState(GameState::GAME);
  StepSeconds(0.55);
  EXPECT_TRUE(intro->IsActive());
}

TEST_F(Flow, ALostLevelStartsNoMoreStepsAndStopsTheRunningOne) {
  state->ChangeGameState(GameState::GAME);
  StepSeconds(0.6);
  // The rest of the test means nothing unless the shot is running, so it stops here otherwise.
  ASSERT_TRUE(intro->IsActive());
  // No frame is stepped before the checks below, so the manager and the running step must stop
  // within the state change itself.
  state->ChangeGameState(GameState::FAILURE);
  EXPECT_TRUE(manager->IsStopped());
  EXPECT_FALSE(intro->IsActive());
  EXPECT_TRUE(intro->VCam->Object().ActiveSelf()) << "the view stays behind the failure screen";
  // Two seconds is well past the end of the one-second shot, so a hand-over still pending would
  // have started the tap step by now.
  StepSeconds(2.0);
  EXPECT_FALSE(tap->Started()) << "the shot's end was dropped";
  intro->EndStep();  // and an end of a stopped step moves nothing on
  EXPECT_FALSE(tap->Started());
  EXPECT_EQ(manager->StepIndex(), 1);
}

TEST_F(Flow, ALevelLostBeforeItsFirstStepStartsNone) {
  // The failure comes before the start delay has passed. A full second later the index is still 0
  // and the wait step has not started.
  state->ChangeGameState(GameState::FAILURE);
  StepSeconds(1.0);
  EXPECT_FALSE(wait->IsActive());
  EXPECT_EQ(manager->StepIndex(), 0);
}

class Body : public testing_support::HostFixture {};

TEST_F(Body, InvertedOnlyWhenTheHeadLiesLeftOfTheChestAndBodiesAreCapped) {
  BodyRef* body = nullptr;
  engine::RigidBody* hair = nullptr;
  engine::RigidBody* chest = nullptr;
  engine::BuildList list;
  // The builder writes to the test's locals by reference, so it must run while this function is
  // still on the stack; Start does that.
  list.Add("scenes/test/Body.scene", [&](engine::Scene& s) {
    engine::SceneObject& root = s.CreateObject("Doll");
    engine::SceneObject& c = s.CreateObject("Chest", &root);
    chest = &c.AddComponent<engine::RigidBody>();
    // The head is a child of the chest, so its local position set below is its offset from the
    // chest.
    engine::SceneObject& h = s.CreateObject("Head", &c);
    engine::SceneObject& strand = s.CreateObject("Hair", &h);
    strand.AddComponent<Hair>();
    hair = &strand.AddComponent<engine::RigidBody>();
    body = &root.AddComponent<BodyRef>();
    body->Head = &h;
    body->Chest = &c;
  });
  MakeHost(std::move(list)).Start(0);
  // The caps are in place once the host has started, before any frame. The hair may spin twice as
  // fast as the chest, 60 against 30, but is pushed out of overlaps at a tenth of the speed.
  EXPECT_FLOAT_EQ(chest->maxAngularVelocity, 30.f);
  EXPECT_FLOAT_EQ(chest->maxDepenetrationVelocity, 1.f);
  EXPECT_FLOAT_EQ(hair->maxAngularVelocity, 60.f);
  EXPECT_FLOAT_EQ(hair->maxDepenetrationVelocity, 0.1f);

  // Zero is the edge case: a head level with the chest does not count as inverted.
  const std::pair<float, bool> cases[] = {{-0.5f, true}, {0.f, false}, {0.5f, false}};
  for (const auto& [headX, inverted] : cases) {
    body->Head->GetTransform().SetLocalPosition({headX, 0.f, 0.f});
    EXPECT_EQ(body->IsInverted(), inverted) << headX;
  }
}

}  // namespace
