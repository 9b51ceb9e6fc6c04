// Joints: a configurable joint's limits hold a limb, its limit springs let it sag by the expected
// amount (and can be retuned while it hangs), and a spring joint pulls a limb after its handle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using engine::Scene;

struct JointTest : physics_test::PhysicsFixture {
  // A kinematic "chest" at (0, 1, 0) and a 1 kg "head" held out sideways at (0.3, 1, 0), jointed
  // at the chest's centre with the given Z (droop) limit.
  void BuildHead(float zLimit) {
    Start([zLimit](Scene& scene) {
      engine::SceneObject& chest = Object(scene, "Chest", {0, 1, 0});
      chest.AddComponent<engine::BoxCollider>().size = glm::vec3(0.2f);
      chest.AddComponent<engine::RigidBody>().isKinematic = true;
      engine::SceneObject& head = Object(scene, "Head", {0.3f, 1, 0});
      head.AddComponent<engine::SphereCollider>().radius = 0.1f;
      head.AddComponent<engine::RigidBody>();
      engine::ConfigurableJoint& neck = head.AddComponent<engine::ConfigurableJoint>();
      neck.connectedBody = chest.GetComponent<engine::RigidBody>();
      neck.anchor = {-0.3f, 0, 0};
      neck.angularZLimit.limit = zLimit;
    });
  }
};

TEST_F(JointTest, ZeroLimitsHoldAHeadStraightUnderGravity) {
  struct Case {
    float zLimit;
    bool straight;
  };
  for (const Case c : {Case{0.f, true}, Case{60.f, false}}) {
    SCOPED_TRACE(c.zLimit);
    BuildHead(c.zLimit);
    StepSeconds(2.0);
    const engine::Transform& head = Find("Head")->GetTransform();
    const float angle = glm::angle(head.Rotation());
    if (c.straight) {
      EXPECT_LT(angle, 0.01f);
      EXPECT_NEAR(head.Position().y, 1.f, 0.005f);
      EXPECT_NEAR(head.Position().x, 0.3f, 0.005f);
    } else {
      EXPECT_GT(angle, 0.5f) << "a free joint lets it droop";
      // The anchors stay together either way.
      EXPECT_NEAR(glm::length(head.Position() - glm::vec3(0, 1, 0)), 0.3f, 0.005f);
    }
  }
}

TEST_F(JointTest, HalvingTheLimitSpringLetsTheLimbRestLower) {
  // A 1 kg capsule 1 m long held out along x from a fixed point: past the zero limit only the
  // spring holds it, so it rests where k·θ = m·g·(L/2)·cos θ.
  Start([](Scene& scene) {
    engine::SceneObject& arm = Object(scene, "Arm", {0.5f, 1, 0});
    engine::CapsuleCollider& capsule = arm.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.05f;
    capsule.height = 1.f;
    capsule.direction = 0;
    arm.AddComponent<engine::RigidBody>();
    engine::ConfigurableJoint& shoulder = arm.AddComponent<engine::ConfigurableJoint>();
    shoulder.anchor = {-0.5f, 0, 0};
    shoulder.angularYZLimitSpring = {50.f, 2.f};
  });
  auto restingAngle = [](float k) {
    float theta = 0.f;
    for (int i = 0; i < 50; ++i)
      theta = 9.81f * 0.5f * std::cos(theta) / k;
    return theta;
  };
  engine::ConfigurableJoint& shoulder = *Find("Arm")->GetComponent<engine::ConfigurableJoint>();

  StepSeconds(3.0);
  const float stiffHeight = Find("Arm")->GetTransform().Position().y;
  // Drooping turns the arm clockwise seen from +z: a negative angle about the joint's Z axis.
  EXPECT_NEAR(shoulder.CurrentAngles().z, -restingAngle(50.f) * 57.29578f, 0.3f);
  EXPECT_NEAR(stiffHeight, 1.f - 0.5f * std::sin(restingAngle(50.f)), 0.003f);

  shoulder.angularYZLimitSpring.spring = 25.f;  // while it hangs there, at rest (asleep or not)
  StepSeconds(3.0);
  const float slackHeight = Find("Arm")->GetTransform().Position().y;
  EXPECT_LT(slackHeight, stiffHeight - 0.03f);
  EXPECT_NEAR(slackHeight, 1.f - 0.5f * std::sin(restingAngle(25.f)), 0.003f);
}

TEST_F(JointTest, TwistLimitsFollowOurSign) {
  // A wheel on an x axle, spun the positive way (right-handed about +x): it stops at the high
  // limit of +30, not at the low limit of -10.
  Start([](Scene& scene) {
    engine::SceneObject& wheel = Object(scene, "Wheel", {0, 1, 0});
    wheel.AddComponent<engine::SphereCollider>().radius = 0.2f;
    engine::RigidBody& body = wheel.AddComponent<engine::RigidBody>();
    body.useGravity = false;
    engine::ConfigurableJoint& axle = wheel.AddComponent<engine::ConfigurableJoint>();
    axle.lowAngularXLimit.limit = -10.f;
    axle.highAngularXLimit.limit = 30.f;
  });
  engine::RigidBody& body = *Find("Wheel")->GetComponent<engine::RigidBody>();
  StepFrames(1);
  body.SetAngularVelocity({2, 0, 0});
  StepSeconds(1.0);
  const glm::quat q = Find("Wheel")->GetTransform().Rotation();
  const float aboutX = 2.f * std::atan2(q.x, q.w) * 57.29578f;
  EXPECT_NEAR(aboutX, 30.f, 1.f);
  EXPECT_NEAR(Find("Wheel")->GetComponent<engine::ConfigurableJoint>()->CurrentAngles().x, 30.f,
              1.f);
}

TEST_F(JointTest, ARestRotationIsTheZeroWhateverPoseTheBodiesStartIn) {
  // A shin built bent 50 degrees about x under a fixed thigh, its knee held hard at 0..0: with
  // the straight pose as its rest it reads 50 and is pulled straight; without, the bend it started
  // in is its zero and it stays bent.
  for (const bool straightRest : {true, false}) {
    SCOPED_TRACE(straightRest ? "straight rest" : "made bent");
    Start([straightRest](Scene& scene) {
      engine::SceneObject& thigh = Object(scene, "Thigh", {0, 1, 0});
      thigh.AddComponent<engine::BoxCollider>().size = glm::vec3(0.1f);
      thigh.AddComponent<engine::RigidBody>().isKinematic = true;
      engine::SceneObject& shin = Object(scene, "Shin", {0, 1, 0});
      shin.GetTransform().SetRotation(glm::angleAxis(glm::radians(50.f), glm::vec3(1, 0, 0)));
      shin.AddComponent<engine::SphereCollider>().radius = 0.05f;
      shin.AddComponent<engine::RigidBody>().useGravity = false;
      engine::ConfigurableJoint& knee = shin.AddComponent<engine::ConfigurableJoint>();
      knee.connectedBody = thigh.GetComponent<engine::RigidBody>();
      knee.axis = {1, 0, 0};
      if (straightRest) knee.restRotation = glm::quat(1, 0, 0, 0);
    });
    engine::ConfigurableJoint& knee = *Find("Shin")->GetComponent<engine::ConfigurableJoint>();
    StepFrames(1);  // the hard limit has begun to pull it back within that step
    if (straightRest)
      EXPECT_GT(knee.CurrentAngles().x, 30.f);
    else
      EXPECT_NEAR(knee.CurrentAngles().x, 0.f, 1.f);
    StepSeconds(1.0);
    const float bend = glm::degrees(glm::angle(Find("Shin")->GetTransform().Rotation()));
    EXPECT_NEAR(bend, straightRest ? 0.f : 50.f, 2.f);
    EXPECT_NEAR(knee.CurrentAngles().x, 0.f, 2.f);
  }
}

TEST_F(JointTest, LimbsHeldOutOnLockedJointsDoNotSag) {
  // Limbs held out level from a fixed body on joints locked hard (every angular limit 0, no
  // springs): the doll's arm with its elbow locked too, and a head on a locked neck, as a step
  // locks it. Each must stay straight under its own weight.
  struct Case {
    const char* name;
    std::vector<float> masses;  // kg, from the fixed body out
  };
  for (const Case& c : {Case{"doll's arm", {2.f, 1.5f}}, Case{"head on the neck", {4.f}}}) {
    SCOPED_TRACE(c.name);
    Start([c](Scene& scene) {
      engine::SceneObject& shoulder = Object(scene, "Shoulder", {0, 1, 0});
      shoulder.AddComponent<engine::BoxCollider>().size = glm::vec3(0.1f);
      shoulder.AddComponent<engine::RigidBody>().isKinematic = true;
      engine::RigidBody* parent = shoulder.GetComponent<engine::RigidBody>();
      for (std::size_t i = 0; i < c.masses.size(); ++i) {
        engine::SceneObject& limb =
            Object(scene, "Limb" + std::to_string(i), {0.2f + 0.3f * float(i), 1, 0});
        engine::CapsuleCollider& capsule = limb.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.05f;
        capsule.height = 0.3f;
        capsule.direction = 0;
        engine::RigidBody& body = limb.AddComponent<engine::RigidBody>();
        body.mass = c.masses[i];
        engine::ConfigurableJoint& joint = limb.AddComponent<engine::ConfigurableJoint>();
        joint.connectedBody = parent;
        joint.anchor = {-0.15f, 0, 0};
        parent = &body;
      }
    });
    StepSeconds(3.0);
    for (std::size_t i = 0; i < c.masses.size(); ++i) {
      const engine::Transform& limb = Find(("Limb" + std::to_string(i)).c_str())->GetTransform();
      EXPECT_LT(glm::angle(limb.Rotation()), 0.002f) << "limb " << i << " droops";
      EXPECT_NEAR(limb.Position().y, 1.f, 0.002f) << "limb " << i << " sags";
    }
  }
}

struct SpringJointTest : physics_test::PhysicsFixture {
  // A kinematic handle at (0, 3, 0) and a 1 kg limb below it on a spring of rest length 0.5 m.
  void Build(engine::RigidBodyConstraints limbConstraints, float limbY) {
    Start([=](Scene& scene) {
      engine::RigidBody& handle = Ball(scene, "Handle", {0, 3, 0}, 0.05f, true);
      engine::RigidBody& limb = Ball(scene, "Limb", {0, limbY, 0}, 0.1f);
      limb.constraints = limbConstraints;
      engine::SpringJoint& spring = limb.Object().AddComponent<engine::SpringJoint>();
      spring.connectedBody = &handle;
      spring.spring = 100.f;
      spring.damper = 5.f;
      spring.minDistance = spring.maxDistance = 0.5f;
    });
  }
  engine::SpringJoint& Spring() { return *Find("Limb")->GetComponent<engine::SpringJoint>(); }
};

TEST_F(SpringJointTest, ForceGrowsWithTheStretch) {
  struct Case {
    float limbY;
    float force;  // N, upwards; compressed below the rest length it pushes
  };
  for (const Case c : {Case{2.6f, -10.f}, Case{2.4f, 10.f}, Case{2.f, 50.f}, Case{1.5f, 100.f}}) {
    SCOPED_TRACE(c.limbY);
    Build(engine::RigidBodyConstraints::FreezeAll, c.limbY);  // held still: no damping term
    StepFrames(2);
    EXPECT_NEAR(Spring().CurrentForce().y, c.force, 1e-3f);
    EXPECT_NEAR(Spring().CurrentForceMagnitude(), std::abs(c.force), 1e-3f);
  }
}

TEST_F(SpringJointTest, PullsTheLimbAfterAMovedHandleAndLetsGoWhenCleared) {
  Build(engine::RigidBodyConstraints::None, 2.4f);
  StepSeconds(3.0);
  // Hanging: stretched by m·g / k below the rest length, holding its weight.
  EXPECT_NEAR(Find("Limb")->GetTransform().Position().y, 3.f - 0.5f - 0.0981f, 0.002f);
  EXPECT_NEAR(Spring().CurrentForce().y, 9.81f, 0.02f);

  engine::RigidBody& handle = *Find("Handle")->GetComponent<engine::RigidBody>();
  for (int i = 1; i <= 50; ++i) {
    handle.MovePosition({0, 3.f + 0.02f * float(i), 0});
    StepFrames(1);
  }
  StepSeconds(3.0);
  const glm::vec3 limb = Find("Limb")->GetTransform().Position();
  EXPECT_NEAR(limb.x, 0.f, 1e-4f);
  EXPECT_NEAR(limb.y, 4.f - 0.5f - 0.0981f, 0.01f);

  Spring().connectedBody = nullptr;
  StepSeconds(0.5);
  EXPECT_EQ(Spring().CurrentForceMagnitude(), 0.f);
  EXPECT_LT(Find("Limb")->GetTransform().Position().y, limb.y - 0.5f);
}

TEST_F(SpringJointTest, OnAKinematicHandleItPullsItsConnectedLimbTheSame) {
  // The spring carried by the handle, the limb connected: the drag step's way round.
  Start([](Scene& scene) {
    engine::RigidBody& handle = Ball(scene, "Handle", {0, 3, 0}, 0.05f, true);
    engine::RigidBody& limb = Ball(scene, "Limb", {0, 2.4f, 0}, 0.1f);
    engine::SpringJoint& spring = handle.Object().AddComponent<engine::SpringJoint>();
    spring.connectedBody = &limb;
    spring.spring = 100.f;
    spring.damper = 5.f;
    spring.minDistance = spring.maxDistance = 0.5f;
  });
  StepSeconds(3.0);
  EXPECT_NEAR(Find("Limb")->GetTransform().Position().y, 3.f - 0.5f - 0.0981f, 0.002f);
  const auto& spring = *Find("Handle")->GetComponent<engine::SpringJoint>();
  EXPECT_NEAR(spring.CurrentForce().y, -9.81f, 0.02f) << "the handle is pulled down by the limb";
}

}  // namespace
