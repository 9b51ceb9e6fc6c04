// Trigger volumes: one enter and one exit per contact, heard on both objects with the other's
// collider, whether the body falls through, is moved out kinematically, or goes while inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using engine::Scene;

// Writes "enter <other>" / "exit <other>" with the step it heard it in.
class TriggerLog : public engine::Component {
 public:
  explicit TriggerLog(std::vector<std::string>& log) : m_Log(&log) {}

 protected:
  void OnTriggerEnter(engine::Component& other) override { Write("enter", other); }
  void OnTriggerExit(engine::Component& other) override { Write("exit", other); }

 private:
  void Write(const char* what, engine::Component& other) {
    EXPECT_NE(dynamic_cast<engine::Collider*>(&other), nullptr);
    m_Log->push_back(Object().Name() + " " + what + " " + other.Object().Name());
  }
  std::vector<std::string>* m_Log;
};

struct TriggerTest : physics_test::PhysicsFixture {
  std::vector<std::string> log;

  // A 1 m trigger cube at the origin (its object `offset` below it, so that the volume sits off
  // its object's centre) and, per test, one body.
  void Build(std::function<engine::RigidBody&(Scene&)> makeBody, float offset = 0.f) {
    Start([this, makeBody, offset](Scene& scene) {
      engine::BoxCollider& trigger = Box(scene, "Zone", {0, -offset, 0}, glm::vec3(1.f));
      trigger.centre = {0, offset, 0};
      trigger.isTrigger = true;
      trigger.Object().AddComponent<TriggerLog>(log);
      makeBody(scene).Object().AddComponent<TriggerLog>(log);
    });
  }
};

TEST_F(TriggerTest, AFallingBodyEntersAndExitsOnceOnBothSides) {
  for (const float offset : {0.f, 0.4f}) {
    SCOPED_TRACE(offset);
    log.clear();
    Build([](Scene& scene) -> engine::RigidBody& { return Ball(scene, "Ball", {0, 1.2f, 0}); },
          offset);
    StepSeconds(0.4);
    const std::vector<std::string> entered = {"Zone enter Ball", "Ball enter Zone"};
    EXPECT_EQ(log, entered);
    StepSeconds(1.5);  // through and far below: no ground
    const std::vector<std::string> all = {"Zone enter Ball", "Ball enter Zone", "Zone exit Ball",
                                          "Ball exit Zone"};
    EXPECT_EQ(log, all);
  }
}

TEST_F(TriggerTest, EnterAndExitLandOnTheStepsOfTheMove) {
  // A kinematic ball (radius 0.25) inches in along x, 0.1 m a step: it first touches the cube
  // (half size 0.5) when its centre is 0.75 out.
  Build([](Scene& scene) -> engine::RigidBody& {
    return Ball(scene, "Ball", {1.2f, 0, 0}, 0.25f, true);
  });
  engine::RigidBody& ball = *Find("Ball")->GetComponent<engine::RigidBody>();
  std::vector<std::size_t> sizes;
  float x = 1.2f;
  for (int i = 0; i < 5; ++i) {
    x -= 0.1f;
    ball.MovePosition({x, 0, 0});
    StepFrames(1);
    sizes.push_back(log.size());
  }
  // x after each step: 1.1, 1.0, 0.9, 0.8, 0.7: the enter comes with the fifth.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 0, 0, 0, 2}));
  StepSeconds(0.5);
  EXPECT_EQ(log.size(), 2u) << "a kinematic ball standing inside stays inside";

  ball.MovePosition({3, 0, 0});
  StepFrames(1);
  const std::vector<std::string> all = {"Zone enter Ball", "Ball enter Zone", "Zone exit Ball",
                                        "Ball exit Zone"};
  EXPECT_EQ(log, all);
  EXPECT_FLOAT_EQ(Find("Ball")->GetTransform().Position().x, 3.f);
}

TEST_F(TriggerTest, ABodyGoneWhileInsideExitsThen) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&)> remove;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"destroyed",
       [](engine::SceneObject& o) { engine::Destroy(o); },
       {"Zone exit Ball", "Ball exit Zone"}},
      // An inactive object's components hear nothing, its own log included.
      {"deactivated", [](engine::SceneObject& o) { o.SetActive(false); }, {"Zone exit Ball"}},
      {"collider disabled",
       [](engine::SceneObject& o) { o.GetComponent<engine::Collider>()->SetEnabled(false); },
       {"Zone exit Ball", "Ball exit Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Build([](Scene& scene) -> engine::RigidBody& {
      return Ball(scene, "Ball", {0, 0, 0}, 0.25f, true);
    });
    StepFrames(2);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    c.remove(*Find("Ball"));
    StepFrames(3);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(TriggerTest, TouchingAStaticColliderCounts) {
  Build([](Scene& scene) -> engine::RigidBody& {
    // A kinematic trigger carrier far away; the static box below overlaps the zone.
    Box(scene, "Floor", {0, -0.6f, 0}, {4, 0.4f, 4});
    return Ball(scene, "Ball", {5, 0, 0}, 0.25f, true);
  });
  StepFrames(2);
  const std::vector<std::string> expected = {"Zone enter Floor"};
  EXPECT_EQ(log, expected);
}

TEST_F(TriggerTest, MoreContactsThanTheCollisionPoolsHoldAreAllSeen) {
  // 300 balls on a floor, all inside one trigger: 300 floor contacts and 300 trigger pairs, past
  // the 256 pair algorithms and manifolds the collision pools hold.
  constexpr int kSide = 20, kRows = 15;
  Start([this](Scene& scene) {
    Box(scene, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    engine::BoxCollider& zone = Box(scene, "Zone", {0, 0.5f, 0}, {10, 1, 10});
    zone.isTrigger = true;
    zone.Object().AddComponent<TriggerLog>(log);
    for (int i = 0; i < kSide * kRows; ++i)
      Ball(scene, "Ball" + std::to_string(i),
           {-3.f + 0.3f * float(i % kSide), 0.3f, -2.f + 0.3f * float(i / kSide)}, 0.1f);
  });
  StepSeconds(1.0);
  int entered = 0;
  for (const std::string& line : log)
    entered += line.starts_with("Zone enter Ball");
  EXPECT_EQ(entered, kSide * kRows);
  for (int i = 0; i < kSide * kRows; ++i) {
    const std::string name = "Ball" + std::to_string(i);
    ASSERT_NEAR(Find(name.c_str())->GetTransform().Position().y, 0.1f, 0.02f) << name;
  }
}

}  // namespace
