// Rigid bodies: frozen axes stay frozen, edits of the transform teleport, angular velocity is
// clamped, and two runs from the same start agree bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using engine::RigidBodyConstraints;
using engine::Scene;

struct RigidBodyTest : physics_test::PhysicsFixture {};

TEST_F(RigidBodyTest, FrozenAxesStayFrozen) {
  using C = RigidBodyConstraints;
  struct Case {
    const char* name;
    RigidBodyConstraints constraints;
    glm::bvec3 positionFrozen;
    bool rotationFrozen;
  };
  const Case cases[] = {
      {"height", C::FreezePositionY, {false, true, false}, false},
      {"x and z", C::FreezePositionX | C::FreezePositionZ, {true, false, true}, false},
      {"every rotation", C::FreezeRotation, {false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start([&c](Scene& scene) {
      engine::SceneObject& o = Object(scene, "Crate", {0, 3, 0});
      o.AddComponent<engine::BoxCollider>();
      o.AddComponent<engine::RigidBody>().constraints = c.constraints;
    });
    engine::RigidBody& body = *Find("Crate")->GetComponent<engine::RigidBody>();
    StepFrames(1);
    // Off-centre shoves in every direction: they push and spin.
    body.AddImpulseAtPoint({2, 3, -1.5f}, {0.3f, 3.4f, 0.2f});
    body.AddTorque({1, 2, 3});
    StepSeconds(0.5);
    const engine::Transform& t = Find("Crate")->GetTransform();
    const glm::vec3 p = t.Position();
    const glm::vec3 start{0, 3, 0};
    for (int axis = 0; axis < 3; ++axis) {
      if (c.positionFrozen[axis])
        EXPECT_EQ(p[axis], start[axis]) << "axis " << axis;
      else
        EXPECT_GT(std::abs(p[axis] - start[axis]), 0.05f) << "axis " << axis;
    }
    const float turned = glm::angle(t.Rotation());
    if (c.rotationFrozen)
      EXPECT_LT(turned, 1e-6f);
    else
      EXPECT_GT(turned, 0.05f);
  }
}

// Freezing a falling body stops it dead, and it stays put under gravity, also with a finite
// depenetration cap (which must not mistake the gravity it no longer feels for a push to cap).
TEST_F(RigidBodyTest, ABodyFrozenWhileItFallsStopsAndStaysPut) {
  Start([](Scene& scene) { Ball(scene, "Ball", {0, 3, 0}).maxDepenetrationVelocity = 0.1f; });
  engine::RigidBody& body = *Find("Ball")->GetComponent<engine::RigidBody>();
  StepSeconds(0.3);
  ASSERT_LT(body.Velocity().y, -1.f);
  body.constraints = RigidBodyConstraints::FreezeAll;
  StepFrames(1);
  const glm::vec3 frozenAt = Find("Ball")->GetTransform().Position();
  StepSeconds(1.0);
  EXPECT_EQ(Find("Ball")->GetTransform().Position(), frozenAt);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.f));
}

TEST_F(RigidBodyTest, EditingTheTransformTeleportsAndKeepsTheVelocity) {
  Start([](Scene& scene) { Ball(scene, "Ball", {0, 10, 0}).useGravity = false; });
  engine::RigidBody& body = *Find("Ball")->GetComponent<engine::RigidBody>();
  body.SetVelocity({1, 0, 0});
  StepFrames(5);
  Find("Ball")->GetTransform().SetPosition({-20, 4, 0});
  StepFrames(1);
  const glm::vec3 p = Find("Ball")->GetTransform().Position();
  EXPECT_NEAR(p.x, -20.f + 0.02f, 1e-4f);
  EXPECT_FLOAT_EQ(p.y, 4.f);
  EXPECT_NEAR(body.Velocity().x, 1.f, 1e-4f);
}

// The physics skips reading poses no one has changed since it last did; a move of a parent is a
// change of every pose below it, several levels down.
TEST_F(RigidBodyTest, MovingAParentTeleportsTheBodiesAndCollidersBelowIt) {
  Start([](Scene& scene) {
    engine::SceneObject& rig = Object(scene, "Rig", {0, 0, 0});
    engine::SceneObject& arm = Object(scene, "Arm", {0, 1, 0}, &rig);
    engine::SceneObject& ball = Object(scene, "Ball", {0, 1, 0}, &arm);
    ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
    ball.AddComponent<engine::RigidBody>().useGravity = false;
    Object(scene, "Wall", {0, 0, 3}, &rig).AddComponent<engine::BoxCollider>().size =
        glm::vec3(1.f);
  });
  StepFrames(10);
  Find("Rig")->GetTransform().SetPosition({5, 0, 0});
  StepFrames(1);
  EXPECT_EQ(Find("Ball")->GetTransform().Position(), glm::vec3(5, 2, 0));
  auto hit = Physics().Raycast(engine::Ray{{5, 0.f, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->Name(), "Wall");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicMoveGlidesAndPushesDynamicBodies) {
  Start([](Scene& scene) {
    Ball(scene, "Pusher", {0, 0, 0}, 0.5f, true);
    Ball(scene, "Ball", {1.2f, 0, 0}, 0.5f).useGravity = false;
  });
  engine::RigidBody& pusher = *Find("Pusher")->GetComponent<engine::RigidBody>();
  for (int i = 1; i <= 25; ++i) {
    pusher.MovePosition({0.04f * float(i), 0, 0});  // 2 m/s
    StepFrames(1);
  }
  EXPECT_NEAR(Find("Pusher")->GetTransform().Position().x, 1.f, 1e-5f);
  const engine::RigidBody& ball = *Find("Ball")->GetComponent<engine::RigidBody>();
  // Pushed, not thrown: a 10 m teleport-like jump would send it at hundreds of m/s.
  EXPECT_GT(ball.Velocity().x, 1.f);
  EXPECT_LT(ball.Velocity().x, 6.f);
}

TEST_F(RigidBodyTest, AngularVelocityIsClampedEveryStep) {
  Start([](Scene& scene) {
    engine::RigidBody& body = Ball(scene, "Spinner", {0, 5, 0});
    body.useGravity = false;
    body.angularDamping = 0.f;
    body.maxAngularVelocity = 3.f;
  });
  engine::RigidBody& body = *Find("Spinner")->GetComponent<engine::RigidBody>();
  StepFrames(1);
  body.SetAngularVelocity({0, 50, 0});
  StepFrames(1);
  EXPECT_NEAR(glm::length(body.AngularVelocity()), 3.f, 1e-4f);
}

TEST_F(RigidBodyTest, SleepHoldsABodyUntilWoken) {
  Start([](Scene& scene) { Ball(scene, "Ball", {0, 5, 0}); });
  engine::RigidBody& body = *Find("Ball")->GetComponent<engine::RigidBody>();
  StepFrames(1);
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  const float y = Find("Ball")->GetTransform().Position().y;
  StepSeconds(0.5);
  EXPECT_EQ(Find("Ball")->GetTransform().Position().y, y);
  body.WakeUp();
  StepSeconds(0.5);
  EXPECT_LT(Find("Ball")->GetTransform().Position().y, y - 0.5f);
}

// A kinematic body left still sleeps like any other, so that it no longer keeps awake the bodies
// lying against it; moved, it wakes and pushes them at once.
TEST_F(RigidBodyTest, AStillKinematicBodySleepsAndWakesWhenMoved) {
  Start([](Scene& scene) {
    Box(scene, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    Ball(scene, "Ball", {0, 0.1f, 0}, 0.1f);
    Ball(scene, "Paddle", {0.25f, 0.1f, 0}, 0.1f, true);
  });
  engine::RigidBody& ball = *Find("Ball")->GetComponent<engine::RigidBody>();
  engine::RigidBody& paddle = *Find("Paddle")->GetComponent<engine::RigidBody>();
  StepSeconds(2.5);
  EXPECT_TRUE(paddle.IsSleeping());
  StepSeconds(2.5);  // the ball's own time at rest, from when the paddle stopped waking it
  EXPECT_TRUE(ball.IsSleeping());
  const glm::vec3 start = paddle.GetTransform().Position();
  for (int i = 1; i <= 10; ++i) {
    paddle.MovePosition(start - glm::vec3(0.02f * float(i), 0, 0));
    StepFrames(1);
  }
  EXPECT_FALSE(paddle.IsSleeping());
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_LT(Find("Ball")->GetTransform().Position().x, -0.05f) << "pushed along";
}

// A chain of boxes and capsules joined by limited, sprung joints, dropped onto a tilted ground.
void BuildPile(Scene& scene) {
  engine::BoxCollider& ground =
      physics_test::PhysicsFixture::Box(scene, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.GetTransform().SetLocalEulerAngles({4, 0, 3});
  engine::RigidBody* previous = nullptr;
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& o = scene.CreateObject("Link" + std::to_string(i));
    o.GetTransform().SetLocalPosition({0.45f * float(i), 1.5f + 0.1f * float(i), 0.05f * float(i)});
    o.GetTransform().SetLocalEulerAngles({7.f * float(i), 0, 11.f * float(i)});
    if (i % 2)
      o.AddComponent<engine::CapsuleCollider>().direction = 0;
    else
      o.AddComponent<engine::BoxCollider>().size = {0.4f, 0.2f, 0.2f};
    engine::RigidBody& body = o.AddComponent<engine::RigidBody>();
    if (previous) {
      engine::ConfigurableJoint& j = o.AddComponent<engine::ConfigurableJoint>();
      j.connectedBody = previous;
      j.anchor = {-0.22f, 0, 0};
      j.lowAngularXLimit.limit = -20;
      j.highAngularXLimit.limit = 30;
      j.angularYLimit.limit = 25;
      j.angularZLimit.limit = 40;
      j.angularYZLimitSpring = {30.f, 2.f};
    }
    previous = &body;
  }
}

std::vector<float> PosesAfter600Steps(engine::Host& host) {
  for (int i = 0; i < 600; ++i)
    host.StepFrame(20000);
  std::vector<float> poses;
  for (int i = 0; i < 6; ++i) {
    const engine::Transform& t =
        host.Scenes().FindObject("Link" + std::to_string(i))->GetTransform();
    const glm::vec3 p = t.Position();
    const glm::quat q = t.Rotation();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return poses;
}

TEST_F(RigidBodyTest, TwoRunsFromTheSameStartAgreeBitForBit) {
  Start(BuildPile);
  const std::vector<float> first = PosesAfter600Steps(Host());
  EXPECT_GT(std::abs(first[0] - 0.f) + std::abs(first[1] - 1.5f), 0.1f) << "the pile moved";

  // A reload in the same host: the world is fresh, so nothing carries over.
  Host().Scenes().LoadNow(0);
  const std::vector<float> reloaded = PosesAfter600Steps(Host());
  // And a separate host.
  Start(BuildPile);
  const std::vector<float> second = PosesAfter600Steps(Host());

  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(first.data(), reloaded.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
