// The car-door step of a level: a TapStep whose camera frames the closed door, the TapDoor that
// the player taps to open it, the camera that shows it swinging open, and a pulsing marker on the
// door that invites the tap while the step waits.
//
// Use, after BuildCar (and the doll seated in it):
//   CarDoorParts door = BuildCarDoor(scene, &stepsObject, car);
//   stepManager.Steps.push_back(door.step.Get());   // where the level opens the door
//
// The door is re-hung on a leaf of its own ("CarDoor", under the car's hinge) whose closed local
// rotation is (-90, 0, 0), so that TapDoor's open rotation (-90, 0, 120) swings it 120 degrees
// outwards about the hinge. The leaf carries the door's one tap collider (the panel's own
// collider is switched off): a tap is a press and a release over the screen centre of the
// "CarDoor" object. CarParts::OpenDoor no longer applies to a car built this way.
#pragma once

#include <string>

#include "content/doll/Car.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/interactables/TapDoor.h"
#include "gameplay/steps/TapStep.h"

namespace content {

struct CarDoorParts {
  engine::Ref<TapStep> step;
  // On the door leaf with the tap collider: the object to tap.
  engine::Ref<TapDoor> door;
  engine::Ref<engine::VirtualCamera> stepCam;    // the step's VCam: the closed door
  engine::Ref<engine::VirtualCamera> secondCam;  // the door swinging open
  engine::Ref<engine::SceneObject> hint;         // TapDoor's TapCallToAction
};

inline constexpr const char* kCarDoorObject = "CarDoor";

// Builds the step under `stepParent` (or as a root) for the car of `car`, whose door must still
// be closed and in place. The cameras start off; the hint starts hidden.
CarDoorParts BuildCarDoor(engine::Scene& scene, engine::SceneObject* stepParent,
                          const CarParts& car, const std::string& showText = "Open the door");

}  // namespace content
