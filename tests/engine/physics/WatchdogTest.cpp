// The watchdog: a body poisoned by game code or flung out of the level is put back at rest where
// it last was sane, with one error per world, and stays usable (on the floor, on its joints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/log/Log.h"

namespace {

using engine::RigidBody;
using engine::Scene;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::size_t Errors(const engine::LogCapture& log) {
  return std::size_t(std::count_if(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
    return line.level == engine::LogLevel::Error;
  }));
}

bool Finite(const engine::Transform& t) {
  const glm::vec3 p = t.Position();
  const glm::quat q = t.Rotation();
  return std::isfinite(p.x + p.y + p.z) && std::isfinite(q.x + q.y + q.z + q.w);
}

struct WatchdogTest : physics_test::PhysicsFixture {
  // A floor with a ball at rest on it, and a two-link chain hanging from a fixed point at
  // (3, 3, 0): "Upper" from the point, "Lower" from Upper's bottom, each 0.5 m long.
  void BuildScene(float levelBound = engine::Physics::kDefaultLevelBound) {
    Start([levelBound](Scene& scene) {
      engine::Physics::Current().SetLevelBound(levelBound);
      Box(scene, "Floor", {0, -0.5f, 0}, {20, 1, 20});
      Ball(scene, "Ball", {0, 0.25f, 0});
      RigidBody& upper = Ball(scene, "Upper", {3, 2.75f, 0}, 0.1f);
      upper.Object().AddComponent<engine::ConfigurableJoint>().anchor = {0, 0.25f, 0};
      RigidBody& lower = Ball(scene, "Lower", {3, 2.25f, 0}, 0.1f);
      engine::ConfigurableJoint& knee = lower.Object().AddComponent<engine::ConfigurableJoint>();
      knee.connectedBody = &upper;
      knee.anchor = {0, 0.25f, 0};
      for (RigidBody* b : {&upper, &lower}) {
        b->Object().GetComponent<engine::ConfigurableJoint>()->angularZLimit.limit = 90.f;
        b->linearDamping = 0.2f;
      }
    });
  }
  RigidBody& Body(const char* name) { return *Find(name)->GetComponent<RigidBody>(); }
  glm::vec3 Position(const char* name) { return Find(name)->GetTransform().Position(); }
  // The chain still hangs from its point with both links 0.5 m apart.
  void ExpectChainWhole() {
    const engine::Transform& upper = Find("Upper")->GetTransform();
    const engine::Transform& lower = Find("Lower")->GetTransform();
    EXPECT_NEAR(glm::length(upper.TransformPoint({0, 0.25f, 0}) - glm::vec3(3, 3, 0)), 0.f, 0.01f);
    EXPECT_NEAR(
        glm::length(lower.TransformPoint({0, 0.25f, 0}) - upper.TransformPoint({0, -0.25f, 0})),
        0.f, 0.01f);
  }
};

TEST_F(WatchdogTest, AHealthySceneLogsNothing) {
  engine::LogCapture log;
  BuildScene();
  Body("Lower").AddImpulse({2, 0, 1});
  Body("Ball").AddImpulse({0, 3, 0});
  StepSeconds(5.0);
  EXPECT_EQ(Errors(log), 0u);
  ExpectChainWhole();
  EXPECT_NEAR(Position("Ball").y, 0.25f, 0.01f);
}

TEST_F(WatchdogTest, APoisonedBodyIsPutBackAtRestWithOneError) {
  struct Case {
    const char* what;
    void (*poison)(RigidBody&);
    const char* logged;
  };
  const Case cases[] = {
      {"NaN position",
       [](RigidBody& b) {
         b.GetTransform().SetPosition({kNaN, 0, 0});
       },
       "non-finite pose"},
      {"NaN rotation", [](RigidBody& b) { b.GetTransform().SetRotation(glm::quat(kNaN, 0, 0, 0)); },
       "non-finite pose"},
      {"NaN move",
       [](RigidBody& b) {
         b.MovePosition({0, kNaN, 0});
       },
       "non-finite pose"},
      {"NaN velocity",
       [](RigidBody& b) {
         b.SetVelocity({0, kNaN, 0});
       },
       "non-finite velocity"},
      {"NaN spin",
       [](RigidBody& b) {
         b.SetAngularVelocity({kNaN, 0, 0});
       },
       "non-finite velocity"},
      {"NaN force",
       [](RigidBody& b) {
         b.AddForce({kNaN, 0, 0});
       },
       "non-finite force"},
      // 1e6 m/s: 20 km in one step, far past the bound.
      {"flung",
       [](RigidBody& b) {
         b.AddImpulse({1e6f, 0, 0});
       },
       "left the level"},
      {"teleported away",
       [](RigidBody& b) {
         b.GetTransform().SetPosition({0, 0, 900});
       },
       "left the level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildScene();
    StepSeconds(1.0);
    const glm::vec3 rest = Position("Ball");
    engine::LogCapture log;
    c.poison(Body("Ball"));
    StepFrames(1);
    EXPECT_NEAR(glm::length(Position("Ball") - rest), 0.f, 1e-3f);
    EXPECT_TRUE(Finite(Body("Ball").GetTransform()));
    EXPECT_LT(glm::length(Body("Ball").Velocity()), 0.05f);
    EXPECT_LT(glm::length(Body("Ball").AngularVelocity()), 1e-3f);
    ASSERT_EQ(Errors(log), 1u);
    EXPECT_NE(log.Lines().back().text.find("\"Ball\""), std::string::npos);
    EXPECT_NE(log.Lines().back().text.find(c.logged), std::string::npos) << log.Lines()[0].text;

    // Still a ball on the floor, which falls and rolls as before.
    Body("Ball").AddImpulse({1, 0, 0});
    StepSeconds(1.0);
    EXPECT_NEAR(Position("Ball").y, 0.25f, 0.01f);
    EXPECT_GT(Position("Ball").x, rest.x + 0.5f);
    ExpectChainWhole();
    EXPECT_EQ(Errors(log), 1u);
  }
}

TEST_F(WatchdogTest, AJointedChainFlungApartComesBackAndKeepsSwinging) {
  BuildScene();
  StepSeconds(1.0);
  const glm::vec3 upper = Position("Upper");
  const glm::vec3 lower = Position("Lower");
  engine::LogCapture log;
  // The joint drags the upper link after the lower one: both leave, both come back.
  Body("Lower").AddImpulse({0, 0, 1e7f});
  StepFrames(1);
  EXPECT_NEAR(glm::length(Position("Upper") - upper), 0.f, 1e-3f);
  EXPECT_NEAR(glm::length(Position("Lower") - lower), 0.f, 1e-3f);
  ASSERT_EQ(Errors(log), 1u);
  EXPECT_NE(log.Lines()[0].text.find("(and 1 more)"), std::string::npos) << log.Lines()[0].text;

  // The joints still hold: a push swings the chain and it hangs together.
  Body("Lower").AddImpulse({0.5f, 0, 0});
  StepFrames(10);
  EXPECT_GT(Position("Lower").x, lower.x + 0.05f);
  ExpectChainWhole();
  StepSeconds(3.0);
  ExpectChainWhole();
  EXPECT_EQ(Errors(log), 1u);
}

TEST_F(WatchdogTest, AFaultInsideTheStepIsCaughtAfterIt) {
  BuildScene();
  StepSeconds(1.0);
  const glm::vec3 upper = Position("Upper");
  const glm::vec3 lower = Position("Lower");
  engine::LogCapture log;
  // A joint gone bad turns both of its bodies to NaN within the solver: nothing before the step
  // can see it coming. They are held where they were while it stays bad.
  engine::ConfigurableJoint& knee = *Find("Lower")->GetComponent<engine::ConfigurableJoint>();
  knee.anchor = {0, kNaN, 0};
  StepSeconds(0.5);
  EXPECT_NEAR(glm::length(Position("Upper") - upper), 0.f, 1e-3f);
  EXPECT_NEAR(glm::length(Position("Lower") - lower), 0.f, 1e-3f);
  ASSERT_EQ(Errors(log), 1u);

  // Mended, it works again.
  knee.anchor = {0, 0.25f, 0};
  Body("Lower").AddImpulse({0.5f, 0, 0});
  StepFrames(10);
  EXPECT_GT(Position("Lower").x, lower.x + 0.05f);
  ExpectChainWhole();
  EXPECT_EQ(Errors(log), 1u);
}

TEST_F(WatchdogTest, OneErrorPerWorldAndTheBoundIsTheScenes) {
  engine::LogCapture log;
  // A scene's bound of 5 m: a ball thrown up at 20 m/s gets past it in under a second.
  BuildScene(5.f);
  for (int i = 0; i < 3; ++i) {
    // Past it after 0.3 s, then put back just under it, falling from rest.
    Body("Ball").SetVelocity({0, 20, 0});
    StepSeconds(0.4);
    EXPECT_LE(Position("Ball").y, 5.f);
    EXPECT_GT(Position("Ball").y, 4.3f);
    EXPECT_LE(Body("Ball").Velocity().y, 0.f);
    StepSeconds(2.0);
  }
  EXPECT_EQ(Errors(log), 1u) << "faults after the first in a world are not logged";

  // A fresh world has the default bound again, and logs again.
  BuildScene();
  Body("Ball").SetVelocity({0, 20, 0});
  StepSeconds(5.0);
  EXPECT_EQ(Errors(log), 1u);
  EXPECT_NEAR(Position("Ball").y, 0.25f, 0.01f);
  Body("Ball").SetVelocity({kNaN, 0, 0});
  StepFrames(1);
  EXPECT_EQ(Errors(log), 2u);
}

}  // namespace
