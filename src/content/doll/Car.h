// The car a doll can sit in: a static shell open on one side, a hinged door that swings open on a
// tween, and a trigger volume over the cabin that tells who is inside.
#pragma once

#include <glm/vec3.hpp>

#include "content/doll/Doll.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class BoxCollider;
}

namespace content {

// Car frame: origin on the ground under the middle of the car, front towards +z, the door on the
// -x side, hinged at its front edge. Sizes in metres.
struct CarSize {
  static constexpr float kHalfWidth = 0.85f;  // outer, x
  static constexpr float kHalfLength = 1.4f;  // outer, z
  static constexpr float kWall = 0.1f;        // walls, roof and door are this thick
  static constexpr float kFloorTop = 0.2f;    // the floor block stands on the ground
  // The bench runs along the far side, from kSeatFrontX to the far wall, kSeatTop high: a seat's
  // height over the floor for a seated person's shins to hang down in front of it.
  static constexpr float kSeatTop = 0.55f;
  static constexpr float kSeatFrontX = 0.12f;
  // Room over the seat for a seated person's head.
  static constexpr float kRoofBottom = 1.62f;
  static constexpr float kDoorOpenDegrees = 75.f;
};

struct CarParts {
  engine::Ref<engine::SceneObject> root;
  // At the hinge, with the kinematic body; turning it turns the door.
  engine::Ref<engine::SceneObject> doorPivot;
  // The door panel (collider and visual), a child of the pivot.
  engine::Ref<engine::SceneObject> door;
  // The trigger over the cabin; its enter and exit calls reach the components on its object.
  engine::Ref<engine::BoxCollider> innerVolume;

  // World point on the seat where a seated doll's root goes: on the seat, against the far wall.
  glm::vec3 SeatPosition() const;
  // Swings the door outwards to kDoorOpenDegrees over `seconds`. The body is moved, not
  // teleported, every step, so the door shoves whatever stands in its way instead of passing
  // through it. Without a door (freed) it logs a warning and does nothing.
  void OpenDoor(float seconds) const;
};

// Builds a car under `parent` (or as a root of `scene`) with its frame at `position`, turned by
// `yawDegrees` about the world up axis. Everything is on the layer "Default".
CarParts BuildCar(engine::Scene& scene, engine::SceneObject* parent, const glm::vec3& position,
                  float yawDegrees = 0.f);

// A doll sitting on the seat (DollLayout::Seated), its back to the far wall, facing the door.
DollParts SeatDoll(engine::Scene& scene, const CarParts& car, DollPose pose = DollPose::OnBack);

}  // namespace content
