#include "content/doll/Car.h"

#include <glm/gtc/quaternion.hpp>

#include "content/Palette.h"
#include "content/doll/CarLook.h"
#include "content/doll/Dressing.h"
#include "content/doll/SeatedHold.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;
using S = CarSize;

// Inside the shell: between the walls, from the floor up to the roof.
constexpr float kInnerHalfWidth = S::kHalfWidth - S::kWall;
constexpr float kInnerHalfLength = S::kHalfLength - S::kWall;
// Where the seated doll sits along the car: a little behind the middle of the doorway, so that
// the door camera, from behind the car's door side, sees the person whole in the opening.
constexpr float kSeatZ = -0.2f;
// A hair of clearance so the door never starts in contact with the shell.
constexpr float kDoorGap = 0.01f;

// A box of the shell between two corners (car frame), with its collider on the object itself;
// its visuals are children (CarLook), so that the collider stays unscaled.
SceneObject& AddBox(engine::Scene& scene, SceneObject& parent, const char* name, const vec3& low,
                    const vec3& high) {
  SceneObject& box = scene.CreateObject(name, &parent);
  box.GetTransform().SetLocalPosition((low + high) * 0.5f);
  box.AddComponent<engine::BoxCollider>().size = high - low;
  return box;
}

// A wall with windows: its collider box, dressed by CarLook.
void AddWall(engine::Scene& scene, SceneObject& parent, const char* name, const vec3& low,
             const vec3& high, CabinWall kind) {
  DressCabinWall(scene, AddBox(scene, parent, name, low, high), low, high, kind);
}

// A box that looks like what it is: one visual child of its full size.
void AddPlainBox(engine::Scene& scene, SceneObject& parent, const char* name, const vec3& low,
                 const vec3& high, engine::Color colour) {
  AddShape(scene, AddBox(scene, parent, name, low, high), "Visual", engine::PrimitiveShape::Box, {},
           high - low, colour);
}

}  // namespace

glm::vec3 CarParts::SeatPosition() const {
  if (!root) return vec3(0.f);
  return root->GetTransform().TransformPoint({kInnerHalfWidth, S::kSeatTop, kSeatZ});
}

void CarParts::OpenDoor(float seconds) const {
  if (!doorPivot || !doorPivot->GetComponent<engine::RigidBody>()) {
    engine::Log::Warning("Car: OpenDoor with no door to open");
    return;
  }
  // The tween turns a number, not the transform: writing the transform would teleport the body
  // (no velocity, so contacts would not feel it), MoveRotation glides it over the next step.
  engine::SceneObject* pivot = doorPivot.Get();
  const glm::quat closed = pivot->GetTransform().LocalRotation();
  engine::Ref<engine::RigidBody> body = pivot->GetComponent<engine::RigidBody>();
  const float from = engine::EulerFromQuat(closed).y;
  const float to = S::kDoorOpenDegrees;
  engine::Host::Current().Tweens().Value(
      *pivot, from > 180.f ? from - 360.f : from, to, seconds, [pivot, body](float degrees) {
        if (!body) return;
        const glm::quat local = engine::QuatFromEuler({0.f, degrees, 0.f});
        const SceneObject* parent = pivot->Parent();
        const glm::quat above =
            parent ? parent->GetTransform().Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
        body->MoveRotation(above * local);
      });
}

CarParts BuildCar(engine::Scene& scene, SceneObject* parent, const vec3& position,
                  float yawDegrees) {
  CarParts car;
  SceneObject& root = scene.CreateObject("Car", parent);
  root.SetLayer(engine::Layers::kDefault);
  root.GetTransform().SetLocalPosition(position);
  root.GetTransform().SetLocalEulerAngles({0.f, yawDegrees, 0.f});
  car.root = &root;

  const float w = S::kHalfWidth, l = S::kHalfLength, t = S::kWall;
  // The floor block's look is the bodywork's sill.
  AddBox(scene, root, "Floor", {-w, 0.f, -l}, {w, S::kFloorTop, l});
  AddPlainBox(scene, root, "Roof", {-w, S::kRoofBottom, -l}, {w, S::kRoofBottom + t, l},
              palette::kCarBody);
  AddWall(scene, root, "Front", {-w, S::kFloorTop, l - t}, {w, S::kRoofBottom, l}, CabinWall::End);
  AddWall(scene, root, "Back", {-w, S::kFloorTop, -l}, {w, S::kRoofBottom, -l + t}, CabinWall::End);
  AddWall(scene, root, "FarSide", {w - t, S::kFloorTop, -l + t}, {w, S::kRoofBottom, l - t},
          CabinWall::Side);
  // One bench along the far side, the whole cabin long, facing the door: the person sits on it
  // with their back to the far wall and their feet in the well between bench and door, so they
  // come out feet first over the sill.
  AddPlainBox(scene, root, "Seat", {S::kSeatFrontX, S::kFloorTop, -kInnerHalfLength},
              {kInnerHalfWidth, S::kSeatTop, kInnerHalfLength}, palette::kCarSeat);
  DressCarBody(scene, root);

  // The door fills the open side between the front and back walls, hinged at the front edge.
  const float doorLength = 2.f * kInnerHalfLength - 2.f * kDoorGap;
  const float doorHeight = S::kRoofBottom - S::kFloorTop - kDoorGap;
  SceneObject& pivot = scene.CreateObject("DoorHinge", &root);
  pivot.GetTransform().SetLocalPosition({-w + 0.5f * t, S::kFloorTop, kInnerHalfLength - kDoorGap});
  auto& hinge = pivot.AddComponent<engine::RigidBody>();
  hinge.isKinematic = true;
  hinge.useGravity = false;
  car.doorPivot = &pivot;
  SceneObject& door = scene.CreateObject("Door", &pivot);
  const vec3 doorCentre{0.f, 0.5f * doorHeight, -0.5f * doorLength};
  const vec3 doorSize{t, doorHeight, doorLength};
  door.GetTransform().SetLocalPosition(doorCentre);
  door.AddComponent<engine::BoxCollider>().size = doorSize;
  // Dressed as it stands closed, in the car frame.
  const vec3 closedCentre = pivot.GetTransform().LocalPosition() + doorCentre;
  DressCabinWall(scene, door, closedCentre - 0.5f * doorSize, closedCentre + 0.5f * doorSize,
                 CabinWall::Side);
  car.door = &door;

  SceneObject& inner = scene.CreateObject("Cabin", &root);
  inner.GetTransform().SetLocalPosition({0.f, 0.5f * (S::kFloorTop + S::kRoofBottom), 0.f});
  auto& volume = inner.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2.f * kInnerHalfWidth, S::kRoofBottom - S::kFloorTop, 2.f * kInnerHalfLength};
  car.innerVolume = &volume;
  return car;
}

DollParts SeatDoll(engine::Scene& scene, const CarParts& car, DollPose pose) {
  // The seated doll faces its frame's -z: a quarter turn more than the car faces the door (-x).
  const float yaw = car.root ? engine::EulerFromQuat(car.root->GetTransform().Rotation()).y : 0.f;
  DollParts doll = BuildDoll(scene, nullptr, pose, car.SeatPosition(), yaw + 90.f);
  ArrangeDoll(doll, DollLayout::Seated);
  doll.layout = DollLayout::Seated;
  // Sitting up until the player takes hold: the seated pose, as laid out, is every joint's rest.
  auto& hold = doll.root->AddComponent<SeatedHold>();
  for (const engine::Ref<SceneObject>& part : doll.parts) {
    auto* joint = part ? part->GetComponent<engine::ConfigurableJoint>() : nullptr;
    if (!joint || !joint->connectedBody) continue;
    const glm::quat parent = joint->connectedBody->Object().GetTransform().LocalRotation();
    hold.Hold(*joint, glm::inverse(parent) * part->GetTransform().LocalRotation());
  }
  return doll;
}

}  // namespace content
