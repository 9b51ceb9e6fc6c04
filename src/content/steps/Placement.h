// The placement step of a level, built complete: handles on the doll, the marked area on the
// ground, the drag planes, the step's cameras and its end burst; in a car level also the car's
// CarArea and a SoftenJoints volume in the doorway.
//
// Use, in a level builder, after the doll (and the car) exist:
//
//   content::PlacementParts placement = content::BuildPlacement(scene, &steps, doll);
//   stepManager.Steps.push_back(placement.step);
//
// or, for a doll seated in a car (the TapStep that opens the door comes before it):
//
//   content::PlacementParts placement = content::BuildCarPlacement(scene, &steps, doll, car);
//
// The builders also switch off, in the physics layer matrix, the collisions that the drag needs
// gone: the handles ("CTRLLayer") touch no body part, and the drag planes ("RaycastCTRL") touch
// nothing at all (they are there for rays only).
//
// How the step is played (what an autoplayer does):
//   - Wait for the step's camera (VCam) to be live and its blend over (CameraBrain::IsBlending).
//   - Press on a handle: its collider is a sphere of radius kHandleRadius around the handle's
//     Marker child (kMarkerLift above the limb), so the Marker's screen position grabs it.
//   - Move the pointer so that the main camera's ray meets the active drag plane (FirstRaycastPlan
//     until the step's SwitchedCamera(), then SecondRaycastPlan; its height is the plane object's
//     world y) at the point the limb should go: a straight line from the limb to the target at
//     about kDragSpeed world units per second on the plane (0.5 to 3 play well; the handle is
//     capped at 5 and waits for its limb when the spring strains). Hold there about 0.6 s.
//   - Release and go on with the next handle. The step ends 2 s after every handle is Valid().
//   - Where to: PlacementTarget(area, handle) is the handle's place in the area, on the ground
//     drag plane: the area's +z is the way the head should point, and each part has its slot
//     (the chest 0.37 m ahead of the middle, the hips at it, the lower legs 0.76 behind). Drag the
//     chest first, then the hips, then the rest.
//   - In a car level, first PullOutTarget(carArea, handle) for each handle in turn (the chest
//     alone mostly brings the whole body out) until SwitchedCamera(). When it switches during a
//     drag, release at once: the plane under the finger has changed, and holding on would drag
//     the limb to wherever the old screen point meets the new plane. Wait for the blend to the
//     side camera, then place every handle as on the ground.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/doll/Car.h"
#include "content/doll/Doll.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/placement/CarArea.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"
#include "gameplay/placement/RagdollControlPoint.h"
#include "gameplay/placement/RagdollValidationArea.h"
#include "gameplay/placement/SoftenJoints.h"

namespace content {

inline constexpr float kHandleRadius = 0.2f;      // m, the grab sphere
inline constexpr float kMarkerLift = 0.25f;       // m, the markers float this far over their limb
inline constexpr float kDragSpeed = 1.2f;         // m/s, a comfortable pointer speed on the plane
inline constexpr float kGroundDragHeight = 0.3f;  // m, over the lying body: rays meet the plane

struct PlacementOptions {
  // The parts of the doll that get a handle, in this order.
  std::vector<DollPart> handles{kChest, kHips, kLowerLegLeft, kLowerLegRight};
  // How far beside the doll (ground levels) the middle of the area lies, m, to the doll's left
  // (the screen's left in the step's view); negative for its right.
  float areaSide = 1.3f;
  float areaWidth = 1.2f;   // m, across the body
  float areaLength = 2.4f;  // m, along the body
  // Which way the head is to lie in the area (world, on the ground); zero for the default: the
  // way the doll lies on the ground, or in a car level world +x or -x, whichever is nearer the
  // car's front (+x when neither is): the game's steps expect a body lying along x.
  glm::vec3 headTowards{0.f};
  std::string text = "Drag the body into the safe zone";
};

struct PlacementParts {
  engine::Ref<DragRagdollRaycasterStep> step;
  std::vector<engine::Ref<RagdollControlPoint>> handles;
  engine::Ref<RagdollValidationArea> area;
  engine::Ref<engine::BoxCollider> areaVolume;
  engine::Ref<CarArea> carArea;        // car levels only
  engine::Ref<SoftenJoints> softener;  // car levels only
};

// A doll lying on the ground: the area lies beside it, parallel to the body, and the step drags
// on one plane (FirstRaycastPlan) at kGroundDragHeight.
PlacementParts BuildPlacement(engine::Scene& scene, engine::SceneObject* parent,
                              const DollParts& doll, const PlacementOptions& options = {});

// A doll seated in `car` (SeatDoll), its door to be opened by a step before this one (BuildCarDoor,
// whose TapDoor the step turns off at the switch): the body is pulled out through the door on a
// plane at seat height, then laid into the area on the ground outside the door.
PlacementParts BuildCarPlacement(engine::Scene& scene, engine::SceneObject* parent,
                                 const DollParts& doll, const CarParts& car,
                                 const PlacementOptions& options = {});

// The physics layer matrix the drag needs (idempotent; the builders call it).
void SetUpPlacementLayers();

// A limb's place in a body lying straight on its back, m from the middle of the body: x across
// (the doll's own x, its left side at -x), z along (towards the head); y is 0. Unknown limbs: 0.
glm::vec3 BodySlot(const std::string& limbName);

// Where `handle` belongs in `area` (world, at the height of the ground drag plane): its limb's
// place in a body lying straight along the area's +z, centred in it. A limb the table does not
// know goes to the middle.
glm::vec3 PlacementTarget(const RagdollValidationArea& area, const RagdollControlPoint& handle);
// A point 1.2 m outside the door of the car whose cabin `carArea` watches, level with the handle
// along the car, at the height of the pull-out plane.
glm::vec3 PullOutTarget(const CarArea& carArea, const RagdollControlPoint& handle);

}  // namespace content
