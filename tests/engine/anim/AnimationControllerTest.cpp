// The animation controller: transitions on triggers, bools and exit times, tracks sampled over a
// clip, events raised once each, looping, and the clock it follows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

using engine::AnimationCondition;
using engine::AnimationControllerAsset;
using engine::AnimationState;
using engine::Clip;
using engine::Key;
using engine::KeyEase;

// Stands in for the ui's faded and tinted components.
class Tint : public engine::Component, public engine::IAnimatedColor {
 public:
  void SetAnimatedAlpha(float a) override { alpha = a; }
  void SetAnimatedColor(const engine::Color& c) override { color = c; }
  float alpha = -1.f;
  engine::Color color = engine::Color::Clear();
};

AnimationState State(std::string name, Clip clip = {}, bool loop = false) {
  AnimationState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  state.loop = loop;
  return state;
}

// A clip of `seconds` with nothing in it but its length.
Clip Empty(float seconds) {
  Clip clip;
  clip.length = seconds;
  return clip;
}

class AnimationControllerTest : public testing_support::HostFixture {
 protected:
  AnimationControllerTest() { frameSeconds = 0.1; }

  // A "Ragdoll" with Head/Jaw below it (a Tint on the jaw) and a controller playing `asset`.
  engine::AnimationController& Make(AnimationControllerAsset asset) {
    engine::BuildList list;
    list.Add("scenes/test/Anim.scene", [this, asset = std::move(asset)](engine::Scene& scene) {
      root = &scene.CreateObject("Ragdoll");
      head = &scene.CreateObject("Head", root);
      jaw = &scene.CreateObject("Jaw", head);
      tint = &jaw->AddComponent<Tint>();
      controller = &root->AddComponent<engine::AnimationController>(asset);
    });
    MakeHost(std::move(list));
    Host().Start(0);
    return *controller;
  }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* head = nullptr;
  engine::SceneObject* jaw = nullptr;
  Tint* tint = nullptr;
  engine::AnimationController* controller = nullptr;
};

TEST_F(AnimationControllerTest, TracksInterpolateTheirKeysOverTheClip) {
  Clip clip;
  // Keys given out of order: the controller sorts them.
  clip.positions.push_back(
      {"",
       {{2.f, {10.f, 10.f, 0.f}}, {0.f, {0.f, 0.f, 0.f}}, {1.f, {10.f, 0.f, 0.f}, KeyEase::In}}});
  clip.rotations.push_back(
      {"Head/Jaw",
       {engine::EulerKey(0.f, {0.f, 0.f, 0.f}), engine::EulerKey(1.f, {0.f, 90.f, 0.f})}});
  clip.scales.push_back(
      {"Head",
       {{0.f, glm::vec3{1.f}, KeyEase::Hold}, {1.f, glm::vec3{2.f}}, {2.f, glm::vec3{3.f}}}});
  Make({{State("Revive", clip)}, {}, ""});

  struct Case {
    int frame;  // 0.1 s each: the clip time is frame / 10
    glm::vec3 position;
    float jawYaw;
    float headScale;
  };
  const Case cases[] = {
      {1, {1.f, 0.f, 0.f}, 9.f, 1.f},
      {5, {5.f, 0.f, 0.f}, 45.f, 1.f},  // a held key keeps its value to the next key
      {10, {10.f, 0.f, 0.f}, 90.f, 2.f},
      {15, {10.f, 2.5f, 0.f}, 90.f, 2.5f},  // the eased segment is a quarter of the way at half
      {30, {10.f, 10.f, 0.f}, 90.f, 3.f},   // past the end of a clip that does not loop
  };
  int frame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    StepFrames(c.frame - frame);
    frame = c.frame;
    const glm::vec3 p = root->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-4f);
    EXPECT_NEAR(p.y, c.position.y, 1e-4f);
    EXPECT_NEAR(p.z, c.position.z, 1e-4f);
    EXPECT_NEAR(engine::EulerFromQuat(jaw->GetTransform().LocalRotation()).y, c.jawYaw, 1e-3f);
    EXPECT_NEAR(head->GetTransform().LocalScale().x, c.headScale, 1e-4f);
  }
}

TEST_F(AnimationControllerTest, AlphaAndColourTracksDriveTheAnimatedColourOfTheirObject) {
  engine::LogCapture log;
  Clip clip;
  clip.alphas.push_back({"Head/Jaw", {{0.f, 0.f}, {1.f, 1.f}}});
  clip.colors.push_back(
      {"Head/Jaw", {{0.f, engine::Color::Black()}, {1.f, engine::Color{1.f, 0.5f, 0.f, 1.f}}}});
  // Neither is there: logged once each at the first frame, and the other tracks still play.
  clip.positions.push_back({"Head/Nose", {{0.f, glm::vec3{0.f}}, {1.f, glm::vec3{1.f}}}});
  clip.alphas.push_back({"Head", {{0.f, 0.f}, {1.f, 1.f}}});
  Make({{State("FadeIn", clip)}, {}, ""});

  StepFrames(4);
  EXPECT_NEAR(tint->alpha, 0.4f, 1e-5f);
  EXPECT_NEAR(tint->color.r, 0.4f, 1e-5f);
  EXPECT_NEAR(tint->color.g, 0.2f, 1e-5f);
  EXPECT_NEAR(tint->color.a, 1.f, 1e-5f);
  StepFrames(4);

  std::vector<std::string> warnings;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
  }
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("Head/Nose"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("alpha track's object Head "), std::string::npos) << warnings[1];
}

TEST_F(AnimationControllerTest, TriggerFiresOneTransitionAndIsConsumed) {
  engine::LogCapture log;
  AnimationControllerAsset asset;
  asset.states = {State("Lying", Empty(1.f), true), State("Revive", Empty(1.f)),
                  State("Collapsed", Empty(1.f))};
  // The same trigger leads back: were it not consumed, the state would flip every frame.
  asset.transitions = {
      {.from = "Lying", .to = "Revive", .conditions = {AnimationCondition::OnTrigger("revive")}},
      {.from = "Revive", .to = "Lying", .conditions = {AnimationCondition::OnTrigger("revive")}},
      {.to = "Collapsed", .conditions = {AnimationCondition::OnTrigger("collapse")}}};
  engine::AnimationController& c = Make(asset);
  EXPECT_EQ(c.CurrentStateName(), "Lying");

  c.SetTrigger("revive");
  StepFrames(1);
  EXPECT_EQ(c.CurrentStateName(), "Revive");
  StepFrames(5);
  EXPECT_EQ(c.CurrentStateName(), "Revive");

  // A reset trigger fires nothing.
  c.SetTrigger("revive");
  c.ResetTrigger("revive");
  StepFrames(1);
  EXPECT_EQ(c.CurrentStateName(), "Revive");

  // From any state, but never into itself again: Collapsed keeps its time running.
  c.SetTrigger("collapse");
  StepFrames(3);
  EXPECT_EQ(c.CurrentStateName(), "Collapsed");
  c.SetTrigger("collapse");
  StepFrames(2);
  EXPECT_EQ(c.CurrentStateName(), "Collapsed");
  EXPECT_NEAR(c.StateSeconds(), 0.5, 1e-9);

  // Names the asset does not use are refused, and change nothing.
  c.SetTrigger("revvive");
  EXPECT_FALSE(c.Play("Dancing"));
  EXPECT_EQ(c.CurrentStateName(), "Collapsed");
  std::size_t warnings = 0;
  for (const engine::LogLine& line : log.Lines())
    warnings += line.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 2u);

  EXPECT_TRUE(c.Play("Lying"));
  EXPECT_EQ(c.CurrentStateName(), "Lying");
  EXPECT_EQ(c.StateSeconds(), 0.0);
}

TEST_F(AnimationControllerTest, BoolConditionsAndExitTime) {
  AnimationControllerAsset asset;
  asset.states = {State("Breathing", Empty(1.f), true), State("Choking", Empty(1.f))};
  // Back to breathing once the airway is clear, but only after the choking clip has played.
  asset.transitions = {{.from = "Breathing",
                        .to = "Choking",
                        .conditions = {AnimationCondition::IfTrue("airway_blocked")}},
                       {.from = "Choking",
                        .to = "Breathing",
                        .conditions = {AnimationCondition::IfFalse("airway_blocked")},
                        .exitTime = 1.f}};
  engine::AnimationController& c = Make(asset);
  EXPECT_FALSE(c.GetBool("airway_blocked"));

  StepFrames(3);
  EXPECT_EQ(c.CurrentStateName(), "Breathing");
  c.SetBool("airway_blocked", true);
  EXPECT_TRUE(c.GetBool("airway_blocked"));
  StepFrames(1);
  EXPECT_EQ(c.CurrentStateName(), "Choking");
  // A bool is not consumed: it keeps holding.
  StepFrames(12);
  EXPECT_EQ(c.CurrentStateName(), "Choking");

  c.Play("Choking");
  c.SetBool("airway_blocked", false);
  StepFrames(10);  // the clip's end is reached in this frame's advance
  EXPECT_EQ(c.CurrentStateName(), "Choking");
  StepFrames(1);
  EXPECT_EQ(c.CurrentStateName(), "Breathing");
}

TEST_F(AnimationControllerTest, EventsFireOnceWhenPassedEvenWhenAFrameJumpsOverThem) {
  Clip clip;
  clip.events = {{1.f, "end"}, {0.f, "start"}, {0.25f, "inhale"}, {0.5f, "exhale"}};
  engine::AnimationController& c = Make({{State("Breath", clip)}, {}, ""});
  std::vector<std::string> heard;
  c.OnClipEvent.Subscribe([&](const std::string& name) {
    heard.push_back(std::to_string(Host().Time().FrameCount()) + " " + name);
  });

  StepFrames(3);                                  // 0.1, 0.2, 0.3
  Host().StepFrame(engine::ToMicroseconds(0.5));  // 0.8: over "exhale"
  StepFrames(2);                                  // 0.9, 1.0: "end" exactly at its time
  StepFrames(10);                                 // past the end: nothing more
  EXPECT_EQ(heard, (std::vector<std::string>{"1 start", "3 inhale", "4 exhale", "6 end"}));
}

TEST_F(AnimationControllerTest, LoopingClipWrapsAndRaisesItsEventsEachRound) {
  Clip clip;
  clip.positions.push_back({"", {{0.f, glm::vec3{0.f}}, {1.f, {10.f, 0.f, 0.f}}}});
  clip.events = {{0.5f, "compress"}};
  engine::AnimationController& c = Make({{State("CPR", clip, true)}, {}, ""});
  int compressions = 0;
  c.OnClipEvent.Subscribe([&](const std::string&) { ++compressions; });

  StepFrames(12);
  EXPECT_NEAR(root->GetTransform().LocalPosition().x, 2.f, 1e-4f);
  EXPECT_EQ(compressions, 1);
  // One long frame of two and a half rounds raises each round's event: at 1.5, 2.5 and 3.5 s.
  Host().StepFrame(engine::ToMicroseconds(2.5));
  EXPECT_NEAR(root->GetTransform().LocalPosition().x, 7.f, 1e-4f);
  EXPECT_EQ(compressions, 4);
  EXPECT_NEAR(c.NormalizedTime(), 3.7, 1e-9);
}

TEST_F(AnimationControllerTest, FollowsScaledTimeAndItsStateSpeedUnlessUnscaled) {
  struct Case {
    bool unscaled;
    float timeScale;
    float speed;
    double seconds;  // of clip time after 10 frames of 0.1 s
  };
  const Case cases[] = {
      {false, 1.f, 1.f, 1.0}, {false, 0.5f, 1.f, 0.5}, {false, 0.f, 1.f, 0.0},
      {true, 0.f, 1.f, 1.0},  {false, 1.f, 2.f, 2.0},  {false, 1.f, -1.f, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unscaled " << c.unscaled << ", scale " << c.timeScale
                                      << ", speed " << c.speed);
    AnimationState state = State("Idle", Empty(10.f));
    state.speed = c.speed;
    engine::AnimationController& controller = Make({{state}, {}, ""});
    controller.unscaled = c.unscaled;
    Host().Time().SetTimeScale(c.timeScale);
    StepFrames(10);
    EXPECT_NEAR(controller.StateSeconds(), c.seconds, 1e-9);
  }
}

}  // namespace
