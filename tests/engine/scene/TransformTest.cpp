// Poses: the Euler convention, world and local values down a chain, and re-parenting.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/math/Euler.h"
#include "engine/scene/LoadedScenes.h"

namespace {

using engine::SceneObject;

// Checks rotations and positions against values worked out by hand, comparing each component
// within eps because the trigonometry rounds. The Euler tests convert angles to quaternions and
// back without a scene. The ChainFixture tests load a parent, a child and a separate root, then
// move them through their transforms. Its parent is shifted, turned and scaled at once, so a step
// left out or done in the wrong order gives a different number. Only the bit-for-bit test compares
// poses exactly.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// Two axes are needed to pin down a rotation: forward alone cannot show a roll, as the case with a
// roll of 90 has the same forward as no rotation.
struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 forward;
  glm::vec3 up;
};

TEST(Euler, AxesFollowTheConvention) {
  // In the last case, pitch 30 first tips forward to (0, -0.5, 0.866), then yaw 90 carries z onto
  // x, giving (0.866, -0.5, 0). With yaw first, forward would lie along the pitch axis and stay at
  // (1, 0, 0).
  const EulerCase cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},                           // a positive pitch looks down
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},                            // a positive yaw turns right
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                           // roll turns about forward
      {{30, 90, 0}, {0.8660254f, -0.5f, 0}, {0.5f, 0.8660254f, 0}},  // yaw applies last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    const glm::quat q = engine::QuatFromEuler(c.degrees);
    ExpectNear(q * glm::vec3(0, 0, 1), c.forward);
    ExpectNear(q * glm::vec3(0, 1, 0), c.up);
  }
}

TEST(Euler, AnglesReadBackInZeroTo360) {
  const std::pair<glm::vec3, glm::vec3> cases[] =
      {
          {{10, 20, 30}, {10, 20, 30}},   {{-10, 370, 0}, {350, 10, 0}},
          {{0, -90, -45}, {0, 270, 315}}, {{45, 180, 0}, {45, 180, 0}},
          {{90, 30, 0}, {90, 30, 0}},  // straight down: the turn is read as yaw
      };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
    // Looser than the default because these are degrees up to 360, where a float keeps fewer
    // decimals than in a unit vector.
    ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler(in)), out, 1e-2f);
  }
}

struct ChainFixture : ::testing::Test {
  engine::LoadedScenes scenes;
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  SceneObject* other = nullptr;

  void SetUp() override {
    scenes.Builds().Add("scenes/test/Chain.scene", [this](engine::Scene& s) {
      parent = &s.CreateObject("Parent");
      child = &s.CreateObject("Child", parent);
      other = &s.CreateObject("Other");
    });
    scenes.LoadNow(0);
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale(glm::vec3(2));
    // One unit along the parent's z, which its yaw turns to world x and its scale doubles: 10 + 2
    // * 1 puts the child at x = 12.
    child->GetTransform().SetLocalPosition({0, 0, 1});
  }
};

TEST_F(ChainFixture, WorldValuesComposeDownTheChain) {
  ExpectNear(child->GetTransform().Position(), {12, 0, 0});
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child->GetTransform().LossyScale(), glm::vec3(2));
  // The offset from the parent is (0, 0, -4); undoing the yaw makes it (4, 0, 0) and undoing the
  // scale (2, 0, 0).
  child->GetTransform().SetPosition({10, 0, -4});
  ExpectNear(child->GetTransform().LocalPosition(), {2, 0, 0});  // the parent's x is world -z
  ExpectNear(parent->GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

// The physics reads and writes poses through the one-walk forms; any bit of difference would
// read back as an edit and teleport the body.
TEST_F(ChainFixture, OneWalkPosesMatchTheSeparateCallsBitForBit) {
  SceneObject& grandchild = scenes.Active()->CreateObject("Grandchild", child);
  // Uneven angles and scales make the arithmetic round, so a different order of operations would
  // show up in the last bits.
  child->GetTransform().SetLocalEulerAngles({30, 10, -20});
  child->GetTransform().SetLocalScale({1, 0.5f, 3});
  grandchild.GetTransform().SetLocalPosition({0.3f, -1.7f, 2.1f});
  const glm::quat target = glm::normalize(glm::quat(0.3f, -0.2f, 0.9f, 0.1f));
  for (SceneObject* o : {parent, child, &grandchild}) {
    engine::Transform& t = o->GetTransform();
    const engine::Transform::Pose pose = t.WorldPose();
    EXPECT_EQ(pose.position, t.Position()) << o->Name();
    EXPECT_EQ(pose.rotation, t.Rotation()) << o->Name();

    // The twin shares the object's parent, null for the top one, so both setters solve against the
    // same ancestors. It is made anew in each pass because the pass before has moved the parent.
    engine::Transform& twin = scenes.Active()->CreateObject("Twin", o->Parent()).GetTransform();
    twin.SetPosition({4, 5, 6});
    twin.SetRotation(target);
    const engine::Transform::Pose read = t.SetWorldPose({4, 5, 6}, target);
    EXPECT_EQ(t.LocalPosition(), twin.LocalPosition()) << o->Name();
    EXPECT_EQ(t.LocalRotation(), twin.LocalRotation()) << o->Name();
    EXPECT_EQ(read.position, t.Position()) << o->Name();
    EXPECT_EQ(read.rotation, t.Rotation()) << o->Name();
  }
}

TEST_F(ChainFixture, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  // This parent has no turn or scale, so keeping the world position (12, 0, 0) must leave the
  // child with local (12, -5, 0).
  other->GetTransform().SetLocalPosition({0, 5, 0});
  ASSERT_TRUE(child->SetParent(other, true));
  ExpectNear(child->GetTransform().Position(), {12, 0, 0});
  ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child->GetTransform().LossyScale(), glm::vec3(2));

  // With false the local numbers stay as they were and the world pose changes instead. The child
  // also goes to the end of its new parent's list.
  ASSERT_TRUE(child->SetParent(parent, false));
  ExpectNear(child->GetTransform().LocalPosition(), {12, -5, 0});
  EXPECT_EQ(parent->Children().back(), child);
  EXPECT_EQ(other->Children().size(), 0u);

  ASSERT_TRUE(child->SetParent(nullptr));
  EXPECT_EQ(scenes.Active()->RootObjects().back(), child);
  // A cycle is refused and changes nothing.
  ASSERT_TRUE(parent->SetParent(child));
  // The parent now hangs below the child, so this would close a loop.
  EXPECT_FALSE(child->SetParent(parent));
  EXPECT_EQ(parent->Parent(), child);
}

TEST_F(ChainFixture, LookAtTurnsForwardTowardsTheTarget) {
  other->GetTransform().SetPosition({0, 10, 0});
  other->GetTransform().LookAt({0, 0, 0});
  // Looking straight down leaves the turn about the view axis open, so only forward is checked
  // here. The level look afterwards has a definite up.
  ExpectNear(other->GetTransform().Forward(), {0, -1, 0});
  other->GetTransform().LookAt({5, 10, 0});
  ExpectNear(other->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(other->GetTransform().Up(), {0, 1, 0});
}

}  // namespace
