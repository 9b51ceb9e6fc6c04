// Ray casts: the closest collider on the layers asked for, triggers only when asked, and the
// collider of a body's compound that was actually hit.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using engine::Ray;
using engine::Scene;

struct RaycastTest : physics_test::PhysicsFixture {
  // Along +z from the origin: a trigger at z 1, then boxes at z 3 (layer 0), z 5 (layer 3) and a
  // body at z 7 (layer 5) whose second collider sits on a child object at z 9.
  void Build() {
    Start([](Scene& scene) {
      Box(scene, "Trigger", {0, 0, 1}, glm::vec3(1.f)).isTrigger = true;
      Box(scene, "Near", {0, 0, 3}, glm::vec3(1.f));
      Box(scene, "Middle", {0, 0, 5}, glm::vec3(1.f)).Object().SetLayer(3);
      // Kinematic, so the step at the end of Build does not let it fall; with radius 0.5 its near
      // surface is at z 6.5.
      engine::RigidBody& body = Ball(scene, "Body", {0, 0, 7}, 0.5f, true);
      body.Object().SetLayer(5);
      // The position is local: 2 on top of the body's 7 gives z 9. The child gets no RigidBody and
      // no SetLayer call of its own, yet the layer 5 case below expects to hit it.
      engine::SceneObject& child = Object(scene, "BodyChild", {0.f, 0.f, 2.f}, &body.Object());
      child.AddComponent<engine::BoxCollider>();
    });
    StepFrames(1);
  }
};

TEST_F(RaycastTest, HonoursLayerMasksAndTriggers) {
  Build();
  struct Case {
    const char* name;
    glm::vec3 origin;
    engine::LayerMask mask;
    bool hitTriggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
  };
  // Distances run to the near face, so a box of size 1 centred at z 3 is hit at 2.5. That is also
  // why a cast of length 2 finds nothing.
  const Case cases[] = {
      {"every layer: the nearest box", {0, 0, 0}, engine::kAllLayers, false, 100.f, "Near", 2.5f},
      {"triggers asked for", {0, 0, 0}, engine::kAllLayers, true, 100.f, "Trigger", 0.5f},
      {"layer 0 left out", {0, 0, 0}, ~1u, false, 100.f, "Middle", 4.5f},
      {"only layer 5: the body's own sphere", {0, 0, 0}, 1u << 5, false, 100.f, "Body", 6.5f},
      {"from past the sphere: the body's child box",
       {0, 0, 8},
       1u << 5,
       false,
       100.f,
       "BodyChild",
       0.5f},
      {"a layer nothing is on", {0, 0, 0}, 1u << 7, false, 100.f, nullptr, 0.f},
      {"too short", {0, 0, 0}, engine::kAllLayers, false, 2.f, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit =
        Physics().Raycast(Ray{c.origin, {0, 0, 1}}, c.maxDistance, c.mask, c.hitTriggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // An assert, since the lines below dereference the hit; a miss ends the whole test, not just
    // this case.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->Name(), c.expected);
    // The hit names the object that carries the collider, so the child box reports BodyChild and
    // not the body above it.
    EXPECT_EQ(&hit->collider->Object(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The direction has length 1, so distance adds straight onto z: from 8, a hit at 0.5 lies at
    // 8.5.
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  }
}

TEST_F(RaycastTest, SeesCollidersAddedSinceTheLastStepAndForgetsRemovedOnes) {
  Build();
  engine::Scene& scene = *Host().Scenes().Active();
  // Its near face at z 1.5 comes before Near's at 2.5. No frame is stepped between here and the
  // cast.
  Box(scene, "Late", {0, 0, 2}, glm::vec3(1.f));
  auto hit = Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->Name(), "Late");

  // Two ways to take a collider out: its object deactivated, or the component alone disabled. With
  // both gone the next face is Middle's, again without a step.
  Find("Late")->SetActive(false);
  Find("Near")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  hit = Physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->Name(), "Middle");
}

TEST(PhysicsLayers, CollisionMatrixIsSymmetricAndBlocksContacts) {
  engine::Physics physics;
  EXPECT_TRUE(physics.LayersCollide(2, 9));
  // Set as (9, 2) and read back in both orders; layer 2 against itself must stay untouched.
  physics.SetLayerCollision(9, 2, false);
  EXPECT_FALSE(physics.LayersCollide(2, 9));
  EXPECT_FALSE(physics.LayersCollide(9, 2));
  EXPECT_TRUE(physics.LayersCollide(2, 2));
  EXPECT_FALSE(physics.LayersCollide(-1, 2));
}

struct LayerContactTest : physics_test::PhysicsFixture {};

TEST_F(LayerContactTest, ABallFallsThroughAGroundOnALayerItDoesNotCollideWith) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide ? "layers collide" : "layers do not collide");
    Start([](Scene& scene) {
      Box(scene, "Ground", {0, -0.5f, 0}, {10, 1, 10}).Object().SetLayer(4);
      Ball(scene, "Ball", {0, 1, 0}).Object().SetLayer(6);
    });
    // Must follow Start, which replaces the host and with it the physics that holds this setting.
    Physics().SetLayerCollision(4, 6, collide);
    // Long enough to tell the outcomes apart: free fall covers about 11 m in 1.5 s, while a ball
    // that lands rests with its centre one radius, 0.25, above the ground's top at y 0.
    StepSeconds(1.5);
    const float y = Find("Ball")->GetTransform().Position().y;
    if (collide)
      EXPECT_NEAR(y, 0.25f, 0.02f);
    else
      EXPECT_LT(y, -1.f);
  }
}

}  // namespace
