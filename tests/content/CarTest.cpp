// The car: the door opens when told, the cabin volume knows the doll is in it, and a doll pulled
// by its hips and chest comes out through the open door in one piece. Also the rescuer's hands.
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "content/doll/Car.h"
#include "content/doll/Doll.h"
#include "content/doll/Hands.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "support/HostFixture.h"

namespace {

using content::CarSize;

// Sits on the cabin volume and keeps which doll parts are inside, from its enter and exit calls.
class CabinWatch : public engine::Component {
 public:
  std::set<const engine::SceneObject*> inside;
  int exits = 0;

 protected:
  void OnTriggerEnter(engine::Component& other) override { inside.insert(&other.Object()); }
  void OnTriggerExit(engine::Component& other) override {
    inside.erase(&other.Object());
    ++exits;
  }
};

class CarWithDoll : public testing_support::HostFixture {
 protected:
  content::CarParts car;
  content::DollParts doll;
  CabinWatch* watch = nullptr;
  std::array<glm::vec3, content::kDollPartCount> jointInParent{};
  // Turned and moved off the origin, so that a mix-up of car and world frames shows.
  static constexpr float kCarYaw = 30.f;

  void SetUp() override {
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/Car.scene", [this](engine::Scene& s) {
      engine::SceneObject& ground = s.CreateObject("Ground");
      ground.SetLayer(engine::Layers::ToIndex("Ground"));
      ground.GetTransform().SetLocalPosition({0.f, -0.1f, 0.f});
      ground.AddComponent<engine::BoxCollider>().size = {20.f, 0.2f, 20.f};
      car = content::BuildCar(s, nullptr, {1.f, 0.f, 2.f}, kCarYaw);
      watch = &car.innerVolume->Object().AddComponent<CabinWatch>();
      doll = content::SeatDoll(s, car);
    });
    MakeHost(std::move(list)).Start(0);
    for (int i = 1; i < content::kDollPartCount; ++i)
      jointInParent[i] = Parent(i).GetTransform().InverseTransformPoint(JointPoint(i));
  }

  static int ParentIndex(int part) {
    static const int kParent[] = {-1, 0, 1, 1, 3, 1, 5, 0, 7, 0, 9};
    return kParent[part];
  }
  engine::SceneObject& Part(int part) { return *doll.parts[part]; }
  engine::SceneObject& Parent(int part) { return Part(ParentIndex(part)); }
  glm::vec3 JointPoint(int part) {
    const auto* joint = Part(part).GetComponent<engine::ConfigurableJoint>();
    return Part(part).GetTransform().TransformPoint(joint->anchor);
  }
  float JointGap(int part) {
    if (ParentIndex(part) < 0) return 0.f;
    return glm::distance(JointPoint(part),
                         Parent(part).GetTransform().TransformPoint(jointInParent[part]));
  }
  // A point in the car's frame.
  glm::vec3 InCar(const glm::vec3& world) {
    return car.root->GetTransform().InverseTransformPoint(world);
  }
  bool InsideFootprint(const glm::vec3& world) {
    const glm::vec3 p = InCar(world);
    return std::abs(p.x) < CarSize::kHalfWidth && std::abs(p.z) < CarSize::kHalfLength;
  }
  float DoorDegrees() {
    float y = engine::EulerFromQuat(car.doorPivot->GetTransform().LocalRotation()).y;
    return y > 180.f ? y - 360.f : y;
  }
  // Seconds of stepping until every part of the doll sleeps, or `limit` when they do not.
  double SecondsUntilAsleep(double limit) {
    const auto asleep = [this] {
      for (const auto& part : doll.parts)
        if (!part->GetComponent<engine::RigidBody>()->IsSleeping()) return false;
      return true;
    };
    double waited = 0.0;
    for (; waited < limit && !asleep(); waited += frameSeconds)
      StepFrames(1);
    return waited;
  }
  // A kinematic handle at `start` holding the part on a spring, as the drag step makes one.
  engine::RigidBody& DragHandle(int part, const glm::vec3& start) {
    engine::SceneObject& handle = Host().Scenes().Active()->CreateObject("Handle");
    handle.GetTransform().SetPosition(start);
    auto& body = handle.AddComponent<engine::RigidBody>();
    body.isKinematic = true;
    auto& spring = Part(part).AddComponent<engine::SpringJoint>();
    spring.connectedBody = &body;
    spring.spring = 1500.f;
    spring.damper = 120.f;
    return body;
  }
  int PartsInside() {
    int n = 0;
    for (const auto& part : doll.parts)
      n += watch->inside.count(part.Get()) ? 1 : 0;
    return n;
  }
};

TEST_F(CarWithDoll, LeftAloneTheDollSitsOnTheSeatAndTheDoorStaysShut) {
  StepFrames(1);
  EXPECT_EQ(PartsInside(), content::kDollPartCount);  // reported from the first step
  // Seated from the start, and still seated once settled: hips on the seat, the chest over them
  // and the head over the chest, the thighs level on the seat and the shins down in front of it.
  for (const double settle : {0.0, 3.0}) {
    SCOPED_TRACE(settle);
    StepSeconds(settle);
    const auto at = [&](int part) { return InCar(Part(part).GetTransform().Position()); };
    EXPECT_GT(at(content::kHips).y, CarSize::kSeatTop);
    EXPECT_LT(at(content::kHips).y, CarSize::kSeatTop + 0.25f);
    EXPECT_GT(at(content::kChest).y, at(content::kHips).y + 0.25f);
    EXPECT_GT(at(content::kHead).y, at(content::kChest).y + 0.25f);
    EXPECT_LT(at(content::kHead).y + 0.11f, CarSize::kRoofBottom);
    for (int leg : {content::kUpperLegLeft, content::kUpperLegRight}) {
      EXPECT_GT(at(leg).y, CarSize::kSeatTop);
      EXPECT_LT(at(leg).y, CarSize::kSeatTop + 0.15f);
      EXPECT_LT(at(leg).x, at(content::kHips).x - 0.1f) << "towards the door";
    }
    for (int shin : {content::kLowerLegLeft, content::kLowerLegRight}) {
      EXPECT_LT(at(shin).y, CarSize::kSeatTop);
      EXPECT_GT(at(shin).y, CarSize::kFloorTop);
    }
  }
  EXPECT_NEAR(DoorDegrees(), 0.f, 0.01f);
  EXPECT_EQ(PartsInside(), content::kDollPartCount);
  for (int i = 0; i < content::kDollPartCount; ++i) {
    SCOPED_TRACE(Part(i).Name());
    EXPECT_TRUE(InsideFootprint(Part(i).GetTransform().Position()));
    EXPECT_LT(glm::length(Part(i).GetComponent<engine::RigidBody>()->Velocity()), 0.15f);
    EXPECT_LT(JointGap(i), 0.03f);
  }
  // And it falls asleep there, against the shut door, and stays inside.
  EXPECT_LT(SecondsUntilAsleep(4.0), 4.0);
  EXPECT_EQ(PartsInside(), content::kDollPartCount);
}

TEST_F(CarWithDoll, AsleepOnTheSeatTheDollWakesWhenGrabbed) {
  ASSERT_LT(SecondsUntilAsleep(6.0), 6.0);
  // A drag handle on a spring takes hold of the hips, which lets go of the seated hold.
  const glm::vec3 start = Part(content::kHips).GetTransform().Position();
  engine::RigidBody& body = DragHandle(content::kHips, start);
  // Towards the door (shut: the hips only shift on the seat).
  const glm::vec3 outwards = car.root->GetTransform().Rotation() * glm::vec3(-1.f, 0.f, 0.f);
  for (int i = 1; i <= 10; ++i) {
    body.MovePosition(start + outwards * (0.03f * static_cast<float>(i)));
    StepFrames(1);
  }
  EXPECT_GT(glm::dot(Part(content::kHips).GetTransform().Position() - start, outwards), 0.02f);
  EXPECT_FALSE(Part(content::kHead).GetComponent<engine::RigidBody>()->IsSleeping());
}

TEST_F(CarWithDoll, TheDoorSwingsOutwardsOnlyOnceTold) {
  const glm::vec3 closedAt = InCar(car.door->GetTransform().Position());
  StepSeconds(0.5);
  EXPECT_EQ(InCar(car.door->GetTransform().Position()), closedAt);
  car.OpenDoor(0.6f);
  StepSeconds(0.3);
  const float halfway = DoorDegrees();
  EXPECT_GT(halfway, 10.f);
  EXPECT_LT(halfway, 70.f);
  StepSeconds(0.6);
  EXPECT_NEAR(DoorDegrees(), CarSize::kDoorOpenDegrees, 0.5f);
  // The panel, a child of the pivot, went with it: out past the door side, not into the cabin.
  const glm::vec3 openAt = InCar(car.door->GetTransform().Position());
  EXPECT_LT(openAt.x, -CarSize::kHalfWidth - 0.5f);
  // And the open door did not disturb the doll.
  EXPECT_EQ(PartsInside(), content::kDollPartCount);
}

TEST_F(CarWithDoll, TheOpeningDoorShovesWhatStandsInItsWay) {
  // A crate on the ground beside the car, in the door's sweep (taller than the sill).
  engine::SceneObject& crate = Host().Scenes().Active()->CreateObject("Crate");
  const glm::vec3 placed =
      car.root->GetTransform().TransformPoint({-CarSize::kHalfWidth - 0.4f, 0.3f, 0.f});
  crate.GetTransform().SetPosition(placed);
  crate.GetTransform().SetRotation(car.root->GetTransform().Rotation());
  crate.AddComponent<engine::BoxCollider>().size = glm::vec3(0.6f);
  crate.AddComponent<engine::RigidBody>().mass = 5.f;
  StepSeconds(0.5);
  car.OpenDoor(0.4f);
  StepSeconds(1.5);
  ASSERT_NEAR(DoorDegrees(), CarSize::kDoorOpenDegrees, 0.5f);
  // Shoved clear of the panel, not left standing through it.
  const glm::vec3 inDoor =
      car.door->GetTransform().InverseTransformPoint(crate.GetTransform().Position());
  EXPECT_GT(std::abs(inDoor.x), 0.3f);
  EXPECT_GT(glm::distance(crate.GetTransform().Position(), placed), 0.2f);
}

TEST_F(CarWithDoll, HipsAndChestPulledThroughTheOpenDoorBringTheDollOut) {
  car.OpenDoor(0.5f);
  StepSeconds(1.0);
  ASSERT_NEAR(DoorDegrees(), CarSize::kDoorOpenDegrees, 0.5f);
  // Two kinematic handles on springs, as the drag step makes them.
  struct Handle {
    engine::RigidBody* body;
    glm::vec3 start, end;
  };
  std::vector<Handle> handles;
  const glm::vec3 outwards = car.root->GetTransform().Rotation() * glm::vec3(-1.f, 0.f, 0.f);
  for (int part : {content::kHips, content::kChest}) {
    const glm::vec3 start = Part(part).GetTransform().Position() + glm::vec3(0.f, 0.1f, 0.f);
    engine::RigidBody& body = DragHandle(part, start);
    // Out through the door, 2 m sideways, sinking towards the ground beside the car.
    handles.push_back({&body, start, start + outwards * 2.f + glm::vec3(0.f, -0.3f, 0.f)});
  }
  for (int i = 1; i <= 100; ++i) {  // 2 s at 1 m/s
    for (const Handle& h : handles)
      h.body->MovePosition(h.start + (h.end - h.start) * (static_cast<float>(i) / 100.f));
    StepFrames(1);
    for (int part = 0; part < content::kDollPartCount; ++part)
      ASSERT_LT(JointGap(part), 0.06f) << Part(part).Name() << " at frame " << i;
  }
  StepSeconds(1.0);
  const glm::vec3 hips = Part(content::kHips).GetTransform().Position();
  EXPECT_FALSE(InsideFootprint(hips));
  EXPECT_LT(InCar(hips).x, -CarSize::kHalfWidth - 0.3f);  // out of the door side, not the back
  for (int part = 0; part < content::kDollPartCount; ++part)
    EXPECT_LT(JointGap(part), 0.06f) << Part(part).Name();
  EXPECT_FALSE(watch->inside.count(doll.parts[content::kHips].Get()));
  EXPECT_FALSE(watch->inside.count(doll.parts[content::kChest].Get()));
  EXPECT_GE(watch->exits, 2);
  EXPECT_EQ(PartsInside(), 0) << "parts still inside the cabin";
  // Let go beside the car, in a heap (limbs lying on limbs take longest to settle), it comes to
  // rest and sleeps, in one piece.
  for (int part : {content::kHips, content::kChest})
    Part(part).GetComponent<engine::SpringJoint>()->connectedBody = nullptr;
  EXPECT_LT(SecondsUntilAsleep(12.0), 10.0);
  for (int part = 0; part < content::kDollPartCount; ++part)
    EXPECT_LT(JointGap(part), 0.03f) << Part(part).Name();
}

TEST_F(CarWithDoll, PullingWithTheDoorShutLeavesTheDollInside) {
  // The closed door is a wall: a pull that drags the doll clean out of a doorless car only
  // squeezes it against the door.
  const glm::vec3 start = Part(content::kHips).GetTransform().Position();
  engine::RigidBody& body = DragHandle(content::kHips, start);
  Part(content::kHips).GetComponent<engine::SpringJoint>()->maxForce = 800.f;
  const glm::vec3 outwards = car.root->GetTransform().Rotation() * glm::vec3(-1.f, 0.f, 0.f);
  for (int i = 1; i <= 100; ++i) {
    body.MovePosition(start + outwards * (2.f * static_cast<float>(i) / 100.f));
    StepFrames(1);
  }
  EXPECT_TRUE(InsideFootprint(Part(content::kHips).GetTransform().Position()));
  EXPECT_TRUE(watch->inside.count(doll.parts[content::kHips].Get()));
  for (int part = 0; part < content::kDollPartCount; ++part)
    EXPECT_LT(JointGap(part), 0.06f) << Part(part).Name();  // squeezed, not torn
}

// --- the hands ---

class Hands : public testing_support::HostFixture {
 protected:
  content::HandsParts hands;
  void SetUp() override {
    frameSeconds = 0.02;
    engine::BuildList list;
    list.Add("scenes/test/Hands.scene", [this](engine::Scene& s) {
      engine::SceneObject& rescuer = s.CreateObject("Rescuer");
      rescuer.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
      hands = content::BuildHands(s, &rescuer);
    });
    MakeHost(std::move(list)).Start(0);
  }
};

TEST_F(Hands, AreKinematicAndHaveNothingToPushWith) {
  for (auto* hand : {hands.left.Get(), hands.right.Get()}) {
    SCOPED_TRACE(hand->Name());
    const auto* body = hand->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(hand->GetComponentInChildren<engine::Collider>(), nullptr);
  }
}

TEST_F(Hands, StackOverTheChestAndStayThere) {
  const glm::vec3 chest{0.3f, 0.25f, -0.4f};
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    hands.PlaceHands(chest, mirrored);
    StepSeconds(0.5);  // gravity off, kinematic: they stay put
    engine::SceneObject& lower = mirrored ? *hands.left : *hands.right;
    engine::SceneObject& upper = mirrored ? *hands.right : *hands.left;
    const glm::vec3 lo = lower.GetTransform().Position();
    const glm::vec3 up = upper.GetTransform().Position();
    EXPECT_NEAR(glm::distance(glm::vec2(lo.x, lo.z), glm::vec2(chest.x, chest.z)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(glm::vec2(up.x, up.z), glm::vec2(chest.x, chest.z)), 0.f, 1e-4f);
    EXPECT_GT(lo.y, chest.y);
    EXPECT_GT(up.y, lo.y + content::kHandThickness - 1e-4f);  // on top, not inside it
    // Fingers follow the rescuer's frame: its +x is world -z after the 90° turn; mirrored, +z.
    const glm::vec3 fingers = lower.GetTransform().Rotation() * glm::vec3(1.f, 0.f, 0.f);
    EXPECT_NEAR(fingers.z, mirrored ? 1.f : -1.f, 1e-4f);
    EXPECT_NEAR(fingers.y, 0.f, 1e-4f);  // palm down, fingers level
  }
}

}  // namespace
