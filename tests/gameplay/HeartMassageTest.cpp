// The heart-massage step and its monitor: the markers' timing, the hit window, the damped trace,
// the end of the step, markers that pass unanswered, the automatic beats, the hands' compression,
// and a whole step played through screen input.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/ObjectScreenPosition.h"
#include "camera/MainCamera.h"
#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "content/steps/HeartMassage.h"
#include "content/ui/UiKit.h"
#include "core/GlobalStateManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/HapticPattern.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/heart/GraphCreator.h"
#include "gameplay/heart/HeartMassageStep.h"
#include "gameplay/heart/TapUI.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "support/HostFixture.h"

namespace {

using engine::HapticPattern;
using engine::InputEvent;

class HeartMassage : public testing_support::HostFixture {
 protected:
  content::DollParts doll;
  content::HandsParts hands;
  content::HeartMassageParts heart;
  GraphCreator* monitor = nullptr;
  HeartMassageStep* step = nullptr;
  TaviGameView* view = nullptr;
  StepManager* steps = nullptr;
  StartCameraStep* next = nullptr;
  std::vector<HapticPattern> haptics;

  // A level scene in small: ground, doll, hands, main camera, the HUD with its check mark, and
  // the heart massage. With `sequenced` a sequencer runs it and a camera shot after it; otherwise
  // the test starts the step itself.
  void Build(bool inverted = false, bool sequenced = false) {
    engine::BuildList list;
    list.Add("scenes/test/Heart.scene", [=, this](engine::Scene& s) {
      s.CreateObject("State").AddComponent<GlobalStateManager>();
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
      doll = content::BuildDoll(s, nullptr, content::DollPose::OnBack, {0.f, 0.02f, 0.f},
                                inverted ? -90.f : 90.f);
      auto& body = doll.root->AddComponent<BodyRef>();
      body.Head = doll.parts[content::kHead];
      body.Hips = doll.parts[content::kHips];
      body.Chest = doll.parts[content::kChest];
      hands = content::BuildHands(s, nullptr);

      engine::SceneObject& cameraObject = s.CreateObject("MainCamera");
      cameraObject.AddComponent<engine::Camera>();
      auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
      auto& mainCamera = cameraObject.AddComponent<MainCamera>();
      mainCamera.m_VirtualCameraSystem = &brain;
      mainCamera.m_DefaultShake.ID = "Default";
      mainCamera.m_DefaultShake.Profile = std::make_shared<ShakeProfile>();

      engine::SceneObject& canvas = content::ui::MakeCanvas(s, "Canvas");
      engine::SceneObject& hud = content::ui::Stretch(canvas, "GameView");
      view = &hud.AddComponent<TaviGameView>();
      view->CheckImage = &content::ui::AddImage(
          content::ui::Place(hud, "Check", {0.5f, 0.6f}, {0.f, 0.f}, {200.f, 200.f}), "check",
          engine::Color::White().WithAlpha(0.f));
      heart = content::BuildHeartMassage(s, nullptr, doll, hands, hud);

      if (sequenced) {
        engine::SceneObject& sequence = s.CreateObject("Steps");
        next = &s.CreateObject("Outro", &sequence).AddComponent<StartCameraStep>();
        next->VCam = &s.CreateObject("OutroCam").AddComponent<engine::VirtualCamera>();
        next->Duration = 10.f;
        steps = &sequence.AddComponent<StepManager>();
        steps->Steps = {heart.step.Get(), next};
      }
    });
    MakeHost(std::move(list)).Start(0);
    Host().Services().Haptics().OnPlay.Subscribe([this](HapticPattern p) { haptics.push_back(p); });
    monitor = heart.monitor.monitor.Get();
    step = heart.step.Get();
    StepFrames(1);
  }

  // A press and a release in one frame, on the monitor panel.
  void Tap() {
    const glm::vec2 at = *app::DefaultScreenPosition(heart.monitor.panel->Object());
    Host().Input().Push(InputEvent{InputEvent::Type::PointerDown, at, {}});
    Host().Input().Push(InputEvent{InputEvent::Type::PointerUp, at, {}});
    StepFrames(1);
  }

  // Steps until the cursor will stand on `x` after one more frame of `perFrame` units.
  void StepToScroll(float x, float perFrame) {
    for (int i = 0; i < 100000 && monitor->CurrentScrollX() + perFrame < x; ++i)
      StepFrames(1);
  }
  // Steps until the next marker is at most `lead` units ahead of the cursor.
  void StepToNextMarker(float lead = 10.f) {
    for (int i = 0; i < 100000; ++i) {
      const std::optional<float> x = monitor->NextTapX();
      if (!x || *x - monitor->CurrentScrollX() <= lead) return;
      StepFrames(1);
    }
  }

  int Count(HapticPattern pattern) const {
    return static_cast<int>(std::count(haptics.begin(), haptics.end(), pattern));
  }
  float MissedAlpha() const { return monitor->Missed->color.a; }
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (const auto& p : monitor->Points())
      out.push_back(p->anchoredPosition.y);
    return out;
  }
};

// The heights that follow the first sample equal to `first`, `count` of them in all.
std::vector<float> RunFrom(const std::vector<float>& heights, float first, std::size_t count) {
  auto at = std::find(heights.begin(), heights.end(), first);
  if (at == heights.end()) return {};
  const auto n = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(count), heights.end() - at);
  return {at, at + n};
}

TEST_F(HeartMassage, MarkersReachTheCursorAfter9_08SecondsAndThenEvery5_12) {
  Build();
  step->StartStep();
  ASSERT_EQ(monitor->Taps().size(), 1u);
  EXPECT_FLOAT_EQ(monitor->Taps()[0]->anchoredPosition.x, 908.f);
  EXPECT_FLOAT_EQ(monitor->LastTap(), 908.f);

  // A frame is 1/60 s; the crossing times are good to one frame.
  int frames = 0;
  std::size_t most = 0;
  auto stepUntil = [&](float x) {
    while (monitor->CurrentScrollX() < x) {
      StepFrames(1);
      ++frames;
      most = std::max(most, monitor->Points().size());
      EXPECT_FLOAT_EQ(monitor->Scrolling->anchoredPosition.x, -monitor->CurrentScrollX());
    }
  };
  stepUntil(396.f + 1e-3f);  // the second marker comes once the first is one spacing away
  EXPECT_EQ(monitor->Taps().size(), 2u);
  EXPECT_FLOAT_EQ(monitor->Taps()[1]->anchoredPosition.x, 1420.f);
  stepUntil(908.f);
  EXPECT_NEAR(frames / 60.0, 9.08, 1.0 / 60.0);
  stepUntil(1420.f);
  EXPECT_NEAR(frames / 60.0, 9.08 + 5.12, 1.0 / 60.0);

  // Ten samples a second: the trace keeps its last hundred or so.
  EXPECT_LE(most, 101u);
  EXPECT_GE(monitor->Points().size(), 100u);
  int samples = 0;
  for (const engine::SceneObject* child : monitor->Scrolling->Object().Children())
    samples += child->Name() == "TracePoint";
  EXPECT_LE(samples, 101);
  EXPECT_TRUE(haptics.empty()) << "nothing was touched";
}

TEST_F(HeartMassage, OnlyATouchStrictlyInsideTheForgivenessDistanceIsGood) {
  frameSeconds = 1.0 / 64.0;  // with 128 units a second, the cursor moves exactly 2 a frame
  Build();
  monitor->ScrollSpeed = 128.f;
  step->StartStep();

  struct Case {
    float marker, offset;
    bool good;
  };
  const Case cases[] = {
      {908.f, -64.f, false}, {908.f, -60.f, true}, {1420.f, 60.f, true}, {1932.f, 64.f, false}};
  int good = 0;
  for (const Case& c : cases) {
    const int misses = Count(HapticPattern::LightImpact);
    StepToScroll(c.marker + c.offset, 2.f);
    Tap();
    ASSERT_FLOAT_EQ(monitor->CurrentScrollX(), c.marker + c.offset);
    good += c.good;
    EXPECT_EQ(monitor->GoodCompressions(), good) << c.offset;
    EXPECT_EQ(Count(HapticPattern::LightImpact), misses + !c.good) << c.offset;
    EXPECT_EQ(Count(HapticPattern::Success), good) << c.offset;
    // The miss label starts its pop at half size in the frame of the miss.
    EXPECT_EQ(monitor->Missed->GetTransform().LocalScale().x == 0.5f, !c.good) << c.offset;
  }
  EXPECT_TRUE(MainCamera::Instance()->HasToShake()) << "a miss shakes the camera";
}

TEST_F(HeartMassage, EachBeatRingsDownOnTheTraceAndTheTraceTurnsGreen) {
  Build();
  step->StartStep();
  StepToNextMarker();
  Tap();  // good: 1 x 20 + 30
  StepSeconds(0.7);
  Tap();  // nothing near: a miss
  StepSeconds(0.5);
  StepToNextMarker();
  Tap();  // good again: 2 x 20 + 30
  StepSeconds(0.5);
  ASSERT_EQ(monitor->GoodCompressions(), 2);

  const std::vector<float> heights = Heights();
  EXPECT_EQ(RunFrom(heights, 50.f, 5), (std::vector<float>{50.f, -25.f, 12.5f, -6.25f, 3.125f}));
  EXPECT_EQ(RunFrom(heights, 15.f, 3), (std::vector<float>{15.f, -7.5f, 3.75f}));
  EXPECT_EQ(RunFrom(heights, 70.f, 2), (std::vector<float>{70.f, -35.f}));

  // Each sample is tinted by the good compressions so far, and its segment joins the one before.
  const auto& points = monitor->Points();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::LayoutRectangle& p = *points[i];
    if (p.anchoredPosition.y != 50.f && p.anchoredPosition.y != 70.f) continue;
    const float share = p.anchoredPosition.y == 50.f ? 0.2f : 0.4f;
    const engine::Color want = engine::Lerp(monitor->ColorStart, monitor->ColorEnd, share);
    EXPECT_FLOAT_EQ(p.GetComponent<engine::Image>()->color.g, want.g);
    const glm::vec2 d = points[i - 1]->anchoredPosition - p.anchoredPosition;
    const glm::vec3 up = p.GetTransform().LocalRotation() * glm::vec3(0.f, 1.f, 0.f);
    EXPECT_NEAR(up.x, d.x / glm::length(d), 1e-5f);
    EXPECT_NEAR(up.y, d.y / glm::length(d), 1e-5f);
    const auto* segment = p.Object().Children()[0]->GetComponent<engine::LayoutRectangle>();
    EXPECT_FLOAT_EQ(segment->size.x, 16.f);
    EXPECT_NEAR(segment->size.y, glm::length(d), 1e-4f);
  }
  const engine::Color cursor = monitor->CentralPoint->GetComponent<engine::Image>()->color;
  EXPECT_FLOAT_EQ(cursor.r, engine::Lerp(monitor->ColorStart, monitor->ColorEnd, 0.4f).r);
}

TEST_F(HeartMassage, AMarkerLeftUnansweredFadesAwayWithoutAMiss) {
  Build();
  step->StartStep();
  engine::Ref<engine::LayoutRectangle> first = monitor->Taps()[0];
  TapUI* tap = first->GetComponent<TapUI>();
  auto listed = [&] {
    return std::find(monitor->Taps().begin(), monitor->Taps().end(), first) !=
           monitor->Taps().end();
  };
  while (monitor->CurrentScrollX() <= 908.f + 64.f) {
    ASSERT_TRUE(listed()) << "listed up to 64 units past the cursor";
    StepFrames(1);
  }
  EXPECT_FALSE(listed());
  StepSeconds(0.5);
  for (const auto& image : tap->Images) {
    EXPECT_LT(image->GetTransform().LocalScale().x, 0.7f);
    EXPECT_LT(image->color.a, 0.7f);
  }
  EXPECT_TRUE(haptics.empty());
  EXPECT_FLOAT_EQ(MissedAlpha(), 0.f);
  EXPECT_EQ(monitor->GoodCompressions(), 0);
  EXPECT_FALSE(MainCamera::Instance()->HasToShake());
  StepSeconds(0.6);
  EXPECT_FALSE(first) << "destroyed a second after it passed";
}

TEST_F(HeartMassage, ATouchWhileTheHandsSlideInCountsButTheyPushOnlyAfterTheSlide) {
  Build();
  step->StartStep();
  Tap();
  EXPECT_EQ(Count(HapticPattern::LightImpact), 1) << "the monitor heard it";
  EXPECT_FLOAT_EQ(monitor->CurrentHeight(), 15.f);
  EXPECT_TRUE(step->IsPumping());
  while (step->HandsMoving()) {
    EXPECT_FLOAT_EQ(step->CurrentPump(), 0.f);
    StepFrames(1);
  }
  EXPECT_TRUE(hands.root->ActiveSelf());

  // The compression moves a fixed amount per frame, scaled by the time scale, not by frame time.
  for (float scale : {1.f, 0.5f}) {
    Host().Time().SetTimeScale(scale);
    if (!step->IsPumping()) Tap();
    float last = step->CurrentPump();
    StepFrames(1);
    EXPECT_NEAR(step->CurrentPump() - last, 0.2f * scale, 1e-5f) << scale;
    EXPECT_NEAR(hands.root->GetTransform().Position().y,
                step->HandsPosition.y - step->CurrentPump() * step->PumpYOffset, 1e-5f);
    // The chest shapes show the compression as it stood when the frame began.
    EXPECT_FLOAT_EQ(doll.body->GetWeight(5), last * 100.f);
    EXPECT_FLOAT_EQ(doll.shirt->GetWeight(1), last * 100.f);
    while (step->IsPumping())
      StepFrames(1);
    EXPECT_GT(step->CurrentPump(), 1.f) << "up to just above 1";
    EXPECT_LE(step->CurrentPump(), 1.f + 0.2f * scale + 1e-5f);
    while (step->CurrentPump() > 0.f)
      StepFrames(1);
    StepFrames(1);
    EXPECT_FLOAT_EQ(doll.body->GetWeight(5), 0.f);
  }
}

// Every compression nudges the chest up a few centimetres and lets it back, good or missed; the
// doll stays under the hands.
TEST_F(HeartMassage, ACompressionLiftsTheChestAShortWayAndBack) {
  Build();
  step->StartStep();
  StepSeconds(1.0);
  const engine::Transform& chest = doll.parts[content::kChest]->GetTransform();
  const glm::vec3 rest = chest.Position();
  Tap();
  float highest = rest.y;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    highest = std::max(highest, chest.Position().y);
  }
  EXPECT_GT(highest - rest.y, 0.02f);
  EXPECT_LT(highest - rest.y, 0.08f);
  StepSeconds(1.0);
  EXPECT_NEAR(chest.Position().y, rest.y, 0.01f);
  EXPECT_NEAR(chest.Position().x, rest.x, 0.01f);
  EXPECT_NEAR(chest.Position().z, rest.z, 0.01f);
}

// Taps faster than a jump lasts start each jump from where the chest lay, so the chest never
// climbs, however long the player drums.
TEST_F(HeartMassage, QuickTapsNeverRatchetTheChestUp) {
  Build();
  step->StartStep();
  StepSeconds(1.0);
  const engine::Transform& chest = doll.parts[content::kChest]->GetTransform();
  const glm::vec3 rest = chest.Position();
  float highest = rest.y;
  for (int tap = 0; tap < 100; ++tap) {  // every 0.1 s for 10 s
    Tap();
    for (int i = 0; i < 5; ++i) {
      StepFrames(1);
      highest = std::max(highest, chest.Position().y);
    }
  }
  EXPECT_LT(highest - rest.y, 0.08f);
  StepSeconds(1.0);
  EXPECT_NEAR(chest.Position().y, rest.y, 0.02f);
}

class HeartEnding : public HeartMassage, public testing::WithParamInterface<bool> {};

TEST_P(HeartEnding, HiddenMarkersBeatOnTheirOwnUnlessFailing) {
  const bool failing = GetParam();
  Build();
  monitor->Failing = failing;
  monitor->TapSpacing = 150.f;  // the next marker reaches the cursor before the end
  monitor->ValidFeedback.resize(1);
  step->StartStep();
  StepToNextMarker();
  Tap();
  ASSERT_TRUE(monitor->IsEndPending());
  ASSERT_EQ(Count(HapticPattern::Success), 1);
  for (const auto& marker : monitor->Taps())
    EXPECT_FALSE(marker->Object().ActiveSelf());

  Tap();  // ignored while the end is pending
  EXPECT_EQ(Count(HapticPattern::LightImpact), 0);
  const float stripAt = monitor->Scrolling->anchoredPosition.x;
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(monitor->Scrolling->anchoredPosition.x, stripAt) << "frozen on screen";
  EXPECT_EQ(monitor->CentralPoint->ActiveSelf(), failing);
  EXPECT_EQ(Count(HapticPattern::Success), failing ? 1 : 2);
  EXPECT_EQ(monitor->GoodCompressions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Failing, HeartEnding, testing::Bool());

TEST_F(HeartMassage, APlainStepMirrorsItsCameraAndHandsForAnInvertedBody) {
  Build(/*inverted=*/true);
  // The component's own rule, on a step that frames nothing itself.
  engine::SceneObject& object = heart.camera->Object().GetScene().CreateObject("PlainHeart");
  auto& plain = object.AddComponent<HeartMassageStep>();
  engine::SceneObject& cameraObject = object.GetScene().CreateObject("PlainCamera");
  cameraObject.GetTransform().SetPosition({0.2f, 1.8f, 0.1f});
  plain.VCam = &cameraObject.AddComponent<engine::VirtualCamera>();
  plain.HandsPosition = {0.45f, 0.3f, 0.f};
  plain.StartStep();
  const engine::Transform& camera = cameraObject.GetTransform();
  EXPECT_NEAR(camera.Position().x, -0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(camera.Position().y, 1.8f);
  EXPECT_FLOAT_EQ(camera.Position().z, 0.1f);
  const glm::quat want = engine::QuatFromEuler({90.f, -90.f, 0.f});
  EXPECT_NEAR(std::abs(glm::dot(camera.Rotation(), want)), 1.f, 1e-5f);
  EXPECT_FLOAT_EQ(plain.HandsPosition.x, -0.45f);
}

// The level's step finds the chest where it lies, whichever way round and wherever the player
// left it: the hands rest on the chest's top and the camera looks straight down on it with the
// head at the top of the screen.
TEST_F(HeartMassage, TheLevelsStepPutsTheHandsAndTheCameraOnTheChestWhereverItLies) {
  struct Case {
    bool inverted;
    glm::vec3 shift;
    float turn;  // degrees about the up axis, on top of the doll's own
  };
  for (const Case& c :
       {Case{false, {0.f, 0.f, 0.f}, 0.f}, Case{true, {0.f, 0.f, 0.f}, 0.f},
        Case{false, {-0.3f, 0.f, 0.25f}, 15.f}, Case{true, {0.2f, 0.f, -0.3f}, -20.f}}) {
    Build(c.inverted);
    doll.root->GetTransform().Translate(c.shift);
    doll.root->GetTransform().Rotate({0.f, c.turn, 0.f});
    StepSeconds(1.0);  // the body settles where it now lies
    const glm::vec3 chest = doll.parts[content::kChest]->GetTransform().Position();
    const glm::vec3 head = doll.parts[content::kHead]->GetTransform().Position();
    step->StartStep();
    StepSeconds(0.4);
    const glm::vec3 rest = hands.root->GetTransform().Position();
    EXPECT_NEAR(rest.x, chest.x, 0.02f) << c.inverted << c.turn;
    EXPECT_NEAR(rest.z, chest.z, 0.02f) << c.inverted << c.turn;
    EXPECT_NEAR(rest.y, chest.y + 0.11f, 0.02f) << c.inverted << c.turn;

    const engine::Transform& camera = heart.camera->GetTransform();
    EXPECT_LT(glm::distance(glm::vec2(camera.Position().x, camera.Position().z),
                            glm::vec2(chest.x, chest.z)),
              0.2f);
    EXPECT_NEAR(camera.Forward().y, -1.f, 1e-3f) << "straight down";
    glm::vec3 along = head - chest;
    along.y = 0.f;
    EXPECT_GT(glm::dot(camera.Up(), glm::normalize(along)), 0.98f) << "the head at the top";
    TearDown();
  }
}

// The whole step as a player plays it: a touch on the screen just before each marker reaches the
// cursor, with two misses on the way; the step ends two seconds after the fifth good compression.
TEST_F(HeartMassage, PlayedThroughTheScreenItEndsTwoSecondsAfterTheFifthGoodCompression) {
  engine::LogCapture log;
  Build(false, /*sequenced=*/true);
  StepSeconds(0.6);
  ASSERT_TRUE(step->IsActive());
  EXPECT_TRUE(heart.camera->Object().ActiveSelf());
  for (int good = 1; good <= 5; ++good) {
    if (good == 2 || good == 4) Tap();  // between markers: a miss
    StepToNextMarker(15.f);
    ASSERT_TRUE(monitor->AcceptsTouches());
    Tap();
    EXPECT_EQ(monitor->GoodCompressions(), good);
    EXPECT_TRUE(monitor->ValidFeedback[good - 1]->Enabled());
  }
  EXPECT_EQ(Count(HapticPattern::LightImpact), 2);
  EXPECT_TRUE(monitor->IsEndPending());

  StepSeconds(0.45);
  EXPECT_FALSE(hands.root->ActiveSelf()) << "the hands withdrew";
  EXPECT_FLOAT_EQ(monitor->FeedbackGroup->alpha, 0.f);
  StepSeconds(0.65);
  EXPECT_TRUE(step->EndParticle->IsPlaying()) << "a second after the last compression";
  StepSeconds(0.8);
  EXPECT_TRUE(step->IsActive()) << "1.9 s after";
  StepSeconds(0.15);
  EXPECT_FALSE(step->IsActive());
  EXPECT_FALSE(step->Started());
  EXPECT_FALSE(monitor->IsStarted());
  EXPECT_FALSE(heart.camera->Object().ActiveSelf());
  EXPECT_TRUE(next->IsActive()) << "the next step started";
  EXPECT_EQ(steps->StepIndex(), 1);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(heart.monitor.panel->alpha, 0.f);
  EXPECT_FLOAT_EQ(view->CheckImage->color.a, 1.f) << "the check mark";
  const std::size_t samples = monitor->Points().size();
  StepSeconds(1.0);
  EXPECT_EQ(monitor->Points().size(), samples) << "no more samples once the monitor stopped";
  for (const engine::LogLine& line : log.Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
