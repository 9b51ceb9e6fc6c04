#include "content/steps/Placement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "content/Palette.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Layers.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using glm::vec3;

using palette::kHandleHeld;
using palette::kHandleIdle;
using palette::kHandleValid;
using palette::kZoneFill;
const Color kZoneEdge = Color::FromBytes(255, 255, 255);
const Color kZoneCross = Color::FromBytes(232, 64, 64);

// The pull of a handle on its limb. Stiff enough to lift a chest over the drag plane and to drag
// the rest of the body behind it; the spring caps itself to what the limb's mass can take in one
// step, and its force is capped so that a handle that jumps never flings a limb.
constexpr float kHandleSpring = 900.f;     // N/m
constexpr float kHandleDamper = 90.f;      // N·s/m
constexpr float kHandleForceCap = 1500.f;  // N
// The spring only pulls past this much slack, so a held limb hangs under its handle, its top below
// the drag plane: the drag's ray, which also meets the body, then finds the plane and not the
// limb itself (which would lift the handle to the limb's top, and the limb after it, frame after
// frame).
constexpr float kHandleSlack = 0.12f;  // m
// The handle waits for its limb once the spring pulls this hard: the body's weight and its
// friction on the ground are well under it, a limb caught on the car is over it.
constexpr float kHandleMaxForce = 700.f;  // N

// The car's frame numbers the placement needs (see Car.h).
constexpr float kPullOutHeight = 0.8f;   // m over the car's ground: 0.3 over the seat
constexpr float kDoorwayDepth = 0.8f;    // m, the softening volume outside the door
constexpr float kZoneClearance = 1.45f;  // m of ground between the car's side and the area

vec3 Flat(vec3 v) {
  v.y = 0.f;
  return v;
}

vec3 PositionOf(const DollParts& doll, int part) {
  return doll.parts[part] ? doll.parts[part]->GetTransform().Position() : vec3(0.f);
}

// The lying body's own axes on the ground: `along` from the feet to the head, `left` the screen's
// left for a camera behind the feet, `centre` halfway from the feet to the head, on the ground.
struct BodyFrame {
  vec3 centre;
  vec3 along;
  vec3 left;
};

BodyFrame FrameOf(const DollParts& doll, float groundY) {
  const vec3 head = PositionOf(doll, kHead);
  const vec3 feet = 0.5f * (PositionOf(doll, kLowerLegLeft) + PositionOf(doll, kLowerLegRight));
  vec3 along = Flat(head - feet);
  along = glm::length(along) > 1e-4f ? glm::normalize(along) : vec3(0.f, 0.f, 1.f);
  BodyFrame frame;
  frame.centre = Flat(0.5f * (head + feet));
  frame.centre.y = groundY;
  frame.along = along;
  frame.left = glm::cross(along, vec3(0.f, 1.f, 0.f));
  return frame;
}

// The area's head direction: the option's, or `byDefault`.
vec3 HeadTowards(const PlacementOptions& options, const vec3& byDefault) {
  const vec3 wanted = Flat(options.headTowards);
  return glm::length(wanted) > 1e-4f ? glm::normalize(wanted) : byDefault;
}

float YawOf(const vec3& forward) {
  return std::atan2(forward.x, forward.z) * 57.29577951308232f;
}

SceneObject& AddMesh(engine::Scene& scene, SceneObject& parent, const char* name,
                     engine::PrimitiveShape shape, const vec3& position, const vec3& scale,
                     Color colour) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(shape, engine::Material{colour});
  return o;
}

RagdollControlPoint& BuildHandle(engine::Scene& scene, SceneObject& parent, const DollParts& doll,
                                 DollPart part) {
  SceneObject& limb = *doll.parts[part];
  SceneObject& handle = scene.CreateObject("Handle_" + limb.Name(), &parent);
  handle.SetLayer(engine::Layers::ToIndex("CTRLLayer"));
  handle.GetTransform().SetPosition(limb.GetTransform().Position());
  auto& body = handle.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& spring = handle.AddComponent<engine::SpringJoint>();
  spring.spring = kHandleSpring;
  spring.damper = kHandleDamper;
  spring.maxForce = kHandleForceCap;
  spring.maxDistance = kHandleSlack;
  auto& grab = handle.AddComponent<engine::SphereCollider>();
  grab.radius = kHandleRadius;
  grab.centre = {0.f, kMarkerLift, 0.f};

  const vec3 lifted{0.f, kMarkerLift, 0.f};
  AddMesh(scene, handle, "Marker", engine::PrimitiveShape::Sphere, lifted, vec3(0.14f),
          kHandleIdle);
  // The flat marker: a ring behind the ball, turned to the camera.
  SceneObject& sprite = scene.CreateObject("Sprite", &handle);
  sprite.SetLayer(handle.Layer());
  sprite.GetTransform().SetLocalPosition(lifted);
  auto& ring = sprite.AddComponent<engine::WorldSprite>("ring", kHandleIdle);
  ring.size = {0.34f, 0.34f};

  auto& point = handle.AddComponent<RagdollControlPoint>();
  point.ConnectedBody = limb.GetComponent<engine::RigidBody>();
  point.MaxForce = kHandleMaxForce;
  point.NormalColor = kHandleIdle;
  point.SelectedColor = kHandleHeld;
  point.ValidColor = kHandleValid;
  point.SpriteRenderer = &ring;
  return point;
}

// The area: a trigger box standing on the ground, its marking a green mat with a white rim and a
// red cross, hidden until the step shows it. Its +z runs along `along`.
RagdollValidationArea& BuildArea(engine::Scene& scene, SceneObject& parent, const vec3& centre,
                                 const vec3& along, float width, float length) {
  SceneObject& zone = scene.CreateObject("SafeZone", &parent);
  zone.GetTransform().SetPosition(centre);
  zone.GetTransform().SetEulerAngles({0.f, YawOf(along), 0.f});
  auto& volume = zone.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {width, 0.8f, length};
  volume.centre = {0.f, 0.4f, 0.f};

  SceneObject& marking = scene.CreateObject("Marking", &zone);
  AddMesh(scene, marking, "Mat", engine::PrimitiveShape::Plane, {0.f, 0.004f, 0.f},
          {width / 10.f, 1.f, length / 10.f}, kZoneFill);
  constexpr float rim = 0.07f, thick = 0.012f;
  const float hw = 0.5f * width, hl = 0.5f * length;
  AddMesh(scene, marking, "RimLeft", engine::PrimitiveShape::Box, {-hw, thick, 0.f},
          {rim, thick, length + rim}, kZoneEdge);
  AddMesh(scene, marking, "RimRight", engine::PrimitiveShape::Box, {hw, thick, 0.f},
          {rim, thick, length + rim}, kZoneEdge);
  AddMesh(scene, marking, "RimHead", engine::PrimitiveShape::Box, {0.f, thick, hl},
          {width + rim, thick, rim}, kZoneEdge);
  AddMesh(scene, marking, "RimFeet", engine::PrimitiveShape::Box, {0.f, thick, -hl},
          {width + rim, thick, rim}, kZoneEdge);
  AddMesh(scene, marking, "CrossAlong", engine::PrimitiveShape::Box, {0.f, thick, 0.f},
          {0.12f, thick, 0.42f}, kZoneCross);
  AddMesh(scene, marking, "CrossAcross", engine::PrimitiveShape::Box, {0.f, thick, 0.f},
          {0.42f, thick, 0.12f}, kZoneCross);

  auto& area = zone.AddComponent<RagdollValidationArea>();
  area.Render = &marking;
  return area;
}

// A drag plane: a large thin box for rays only, no renderer.
SceneObject& BuildPlane(engine::Scene& scene, SceneObject& parent, const char* name,
                        const vec3& centre, float yawDegrees, const vec3& size) {
  SceneObject& plane = scene.CreateObject(name, &parent);
  plane.SetLayer(engine::Layers::ToIndex("RaycastCTRL"));
  plane.GetTransform().SetPosition(centre);
  plane.GetTransform().SetEulerAngles({0.f, yawDegrees, 0.f});
  plane.AddComponent<engine::BoxCollider>().size = size;
  return plane;
}

engine::VirtualCamera& BuildCamera(engine::Scene& scene, SceneObject& parent, const char* name,
                                   const vec3& position, const vec3& lookAt, float fov) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.GetTransform().SetPosition(position);
  o.GetTransform().LookAt(lookAt);
  auto& camera = o.AddComponent<engine::VirtualCamera>();
  camera.fieldOfView = fov;
  return camera;
}

// The side cameras of the second phase: high over `away` from `centre` (for a car, out from its
// door, so that the car is behind the ground they show), looking back at it. RIGHTCam leans
// towards world +x along `along` (the head's way when the body is not inverted), LEFTCam towards
// -x; along a line square to x they are the same view.
void BuildSideCameras(engine::Scene& scene, SceneObject& parent, DragRagdollRaycasterStep& step,
                      const vec3& centre, const vec3& away, const vec3& along) {
  const vec3 look = centre + vec3(0.f, 0.1f, 0.f);
  const vec3 stand = look + away * 2.2f + vec3(0.f, 5.2f, 0.f);
  const vec3 lean = along * (along.x >= 0.f ? 0.4f : -0.4f);
  step.RIGHTCam =
      &BuildCamera(scene, parent, "PlacementRightCam", stand + lean, look + lean * 0.5f, 55.f);
  step.LEFTCam =
      &BuildCamera(scene, parent, "PlacementLeftCam", stand - lean, look - lean * 0.5f, 55.f);
}

engine::ParticleEffect& BuildBurst(engine::Scene& scene, SceneObject& parent, const vec3& at) {
  SceneObject& o = scene.CreateObject("PlacementEndParts", &parent);
  o.GetTransform().SetPosition(at + vec3(0.f, 0.15f, 0.f));
  o.GetTransform().SetEulerAngles({-90.f, 0.f, 0.f});  // the cone opens upwards
  auto& burst = o.AddComponent<engine::ParticleEffect>(80);
  burst.duration = 0.2f;
  burst.burstCount = 60;
  burst.shape = engine::EmitterShape::Cone;
  burst.coneAngle = 40.f;
  burst.lifetime = 1.1f;
  burst.startSpeedMin = 2.f;
  burst.startSpeedMax = 4.5f;
  burst.startSizeMin = 0.06f;
  burst.startSizeMax = 0.12f;
  burst.sizeOverLifeEnd = 0.f;
  burst.colorOverLifeStart = kHandleValid;
  burst.colorOverLifeEnd = Color::White().WithAlpha(0.f);
  burst.gravity = {0.f, -6.f, 0.f};
  return burst;
}

// What both builders share: handles, area, step, burst and side cameras.
PlacementParts BuildCommon(engine::Scene& scene, SceneObject& root, const DollParts& doll,
                           const PlacementOptions& options, const vec3& zoneCentre,
                           const vec3& along) {
  SetUpPlacementLayers();
  PlacementParts parts;
  SceneObject& handles = scene.CreateObject("PlacementHandles", &root);
  for (DollPart part : options.handles)
    if (doll.parts[part]) parts.handles.emplace_back(&BuildHandle(scene, handles, doll, part));
  RagdollValidationArea& area =
      BuildArea(scene, root, zoneCentre, along, options.areaWidth, options.areaLength);
  parts.area = &area;
  parts.areaVolume = area.Object().GetComponent<engine::BoxCollider>();

  SceneObject& stepObject = scene.CreateObject("PlacementStep", &root);
  auto& step = stepObject.AddComponent<DragRagdollRaycasterStep>();
  step.ShowText = options.text;
  step.EndParts = &BuildBurst(scene, root, zoneCentre);
  parts.step = &step;
  return parts;
}

}  // namespace

void SetUpPlacementLayers() {
  engine::Physics& physics = engine::Physics::Current();
  const int handles = engine::Layers::ToIndex("CTRLLayer");
  const int planes = engine::Layers::ToIndex("RaycastCTRL");
  for (int layer = 0; layer < engine::Layers::kCount; ++layer)
    if (physics.LayersCollide(planes, layer)) physics.SetLayerCollision(planes, layer, false);
  for (const char* name : {"Ragdoll", "Hairs", "CTRLLayer", "Ground"}) {
    const int layer = engine::Layers::ToIndex(name);
    if (physics.LayersCollide(handles, layer)) physics.SetLayerCollision(handles, layer, false);
  }
}

// The doll's own rest layout, by part (see BodySlot).
struct Slot {
  const char* limb;
  float x, z;
};
constexpr Slot kSlots[] = {
    {"Hips", 0.f, 0.f},
    {"Chest", 0.f, 0.37f},
    {"Head", 0.f, 0.75f},
    {"UpperArm_L", -0.27f, 0.37f},
    {"LowerArm_L", -0.3f, 0.08f},
    {"UpperArm_R", 0.27f, 0.37f},
    {"LowerArm_R", 0.3f, 0.08f},
    {"UpperLeg_L", -0.1f, -0.32f},
    {"LowerLeg_L", -0.1f, -0.76f},
    {"UpperLeg_R", 0.1f, -0.32f},
    {"LowerLeg_R", 0.1f, -0.76f},
};

glm::vec3 BodySlot(const std::string& limbName) {
  for (const Slot& slot : kSlots)
    if (limbName == slot.limb) return {slot.x, 0.f, slot.z};
  return vec3(0.f);
}

glm::vec3 PlacementTarget(const RagdollValidationArea& area, const RagdollControlPoint& handle) {
  vec3 local{0.f, kGroundDragHeight, 0.f};
  if (handle.ConnectedBody) local += BodySlot(handle.ConnectedBody->Object().Name());
  const engine::Transform& t = area.GetTransform();
  return t.Position() + t.Rotation() * local;
}

glm::vec3 PullOutTarget(const CarArea& carArea, const RagdollControlPoint& handle) {
  const SceneObject* carRoot = carArea.Object().Parent();
  if (!carRoot) return handle.GetTransform().Position();
  const engine::Transform& t = carRoot->GetTransform();
  vec3 local = t.InverseTransformPoint(handle.GetTransform().Position());
  local.x = -CarSize::kHalfWidth - 1.2f;
  local.y = kPullOutHeight;
  local.z = std::clamp(local.z, -CarSize::kHalfLength + 0.4f, CarSize::kHalfLength - 0.6f);
  return t.TransformPoint(local);
}

PlacementParts BuildPlacement(engine::Scene& scene, SceneObject* parent, const DollParts& doll,
                              const PlacementOptions& options) {
  SceneObject& root = scene.CreateObject("Placement", parent);
  const BodyFrame body = FrameOf(doll, 0.f);
  const vec3 zone = body.centre + body.left * options.areaSide;
  PlacementParts parts =
      BuildCommon(scene, root, doll, options, zone, HeadTowards(options, body.along));
  DragRagdollRaycasterStep& step = *parts.step;

  const vec3 middle = 0.5f * (body.centre + zone);
  step.FirstRaycastPlan =
      &BuildPlane(scene, root, "PlacementPlane", middle + vec3(0.f, kGroundDragHeight, 0.f),
                  YawOf(body.along), {16.f, 0.02f, 16.f});
  // Behind the feet and high, looking down the body: the head at the top of the screen.
  const vec3 look = middle + vec3(0.f, 0.1f, 0.f);
  step.VCam = &BuildCamera(scene, root, "PlacementCam",
                           look - body.along * 2.4f + vec3(0.f, 4.8f, 0.f), look, 55.f);
  BuildSideCameras(scene, root, step, zone, body.left, body.along);
  return parts;
}

PlacementParts BuildCarPlacement(engine::Scene& scene, SceneObject* parent, const DollParts& doll,
                                 const CarParts& car, const PlacementOptions& options) {
  SceneObject& root = scene.CreateObject("Placement", parent);
  const engine::Transform& frame = car.root->GetTransform();
  const vec3 forwards = frame.TransformDirection({0.f, 0.f, 1.f});
  const vec3 outwards = frame.TransformDirection({-1.f, 0.f, 0.f});
  const float carYaw = YawOf(forwards);
  const vec3 head = HeadTowards(options, vec3(forwards.x < -1e-3f ? -1.f : 1.f, 0.f, 0.f));
  // Out from the door by the area's own depth that way and a clear strip to land in.
  const float depth = 0.5f * (std::abs(glm::dot(head, outwards)) * options.areaLength +
                              std::abs(glm::dot(glm::cross(head, vec3(0.f, 1.f, 0.f)), outwards)) *
                                  options.areaWidth);
  const float out = CarSize::kHalfWidth + kZoneClearance + depth;
  const vec3 zone = frame.TransformPoint({-out, 0.f, -0.1f});
  PlacementParts parts = BuildCommon(scene, root, doll, options, zone, head);
  DragRagdollRaycasterStep& step = *parts.step;

  // First phase: a plane at seat height through the cabin and out of the door; the camera stands
  // outside the door and looks in, the head to the left of the screen.
  step.FirstRaycastPlan =
      &BuildPlane(scene, root, "PullOutPlane", frame.TransformPoint({-2.f, kPullOutHeight, 0.f}),
                  carYaw, {6.f, 0.02f, 8.f});
  step.VCam = &BuildCamera(scene, root, "PullOutCam", frame.TransformPoint({-4.f, 2.8f, -0.2f}),
                           frame.TransformPoint({-0.4f, 0.55f, -0.2f}), 55.f);
  // Second phase: the ground between the door and the area.
  SceneObject& second =
      BuildPlane(scene, root, "PlacementPlane", zone + vec3(0.f, kGroundDragHeight, 0.f), carYaw,
                 {16.f, 0.02f, 16.f});
  second.SetActive(false);
  step.SecondRaycastPlan = &second;
  // Over the ground from the door to the far end of the area, from out beyond it.
  BuildSideCameras(scene, root, step,
                   frame.TransformPoint({-0.5f * (CarSize::kHalfWidth + out + depth), 0.f, -0.1f}),
                   outwards, forwards);

  // The car's cabin volume switches the phase; the doorway makes the body limp as it passes.
  if (car.innerVolume) {
    auto& carArea = car.innerVolume->Object().AddComponent<CarArea>();
    carArea.Step = &step;
    parts.carArea = &carArea;
  }
  SceneObject& doorway = scene.CreateObject("Doorway", &root);
  doorway.GetTransform().SetPosition(
      frame.TransformPoint({-CarSize::kHalfWidth - 0.5f * kDoorwayDepth, 0.8f, 0.f}));
  doorway.GetTransform().SetEulerAngles({0.f, carYaw, 0.f});
  auto& doorwayVolume = doorway.AddComponent<engine::BoxCollider>();
  doorwayVolume.isTrigger = true;
  doorwayVolume.size = {kDoorwayDepth, 1.6f, 2.f * CarSize::kHalfLength};
  parts.softener = &doorway.AddComponent<SoftenJoints>();
  return parts;
}

}  // namespace content
