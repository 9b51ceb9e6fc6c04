#include "content/steps/CarDoor.h"

#include <glm/common.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec3;

const engine::Color kHintRing = engine::Color::FromBytes(255, 224, 0);
const engine::Color kHintDot = engine::Color::White();

// The door leaf's closed pose: a quarter turn about x, so that its local z is the hinge axis.
constexpr vec3 kClosedEulerAngles{-90.f, 0.f, 0.f};

// Camera poses in the car's frame (the door is on its -x side, hinged at the front).
constexpr vec3 kStepCamAt{-3.0f, 2.3f, -3.9f};
constexpr vec3 kStepCamLooksAt{-0.85f, 0.75f, -0.4f};
// Behind the door's free end, so that the person on the seat shows as the door swings open.
constexpr vec3 kSecondCamAt{-3.7f, 1.55f, -2.6f};
constexpr vec3 kSecondCamLooksAt{-0.3f, 1.f, -0.1f};
// On the outside of the door near its free end, where a handle would be.
constexpr vec3 kHintAt{-CarSize::kHalfWidth - 0.04f, 0.92f, -0.85f};

engine::VirtualCamera& MakeCamera(engine::Scene& scene, const char* name, SceneObject& car,
                                  const vec3& at, const vec3& looksAt, float fieldOfView) {
  SceneObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(car.GetTransform().TransformPoint(at));
  o.GetTransform().LookAt(car.GetTransform().TransformPoint(looksAt));
  auto& cam = o.AddComponent<engine::VirtualCamera>();
  cam.fieldOfView = fieldOfView;
  o.SetActive(false);  // live only while its step wants it
  return cam;
}

// A yellow disc flat on the door with a white dot, beating slowly: "tap here".
SceneObject& MakeHint(engine::Scene& scene, SceneObject& car) {
  SceneObject& hint = scene.CreateObject("TapHint", &car);
  hint.GetTransform().SetLocalPosition(kHintAt);
  // The cylinder's axis (its y) along x, out of the door.
  hint.GetTransform().SetLocalEulerAngles({0.f, 0.f, 90.f});
  const vec3 ring{0.32f, 0.012f, 0.32f};
  const vec3 dot{0.11f, 0.05f, 0.11f};
  SceneObject& ringObject = scene.CreateObject("Ring", &hint);
  ringObject.GetTransform().SetLocalScale(ring);
  ringObject.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder,
                                                engine::Material{kHintRing});
  SceneObject& dotObject = scene.CreateObject("Dot", &hint);
  dotObject.GetTransform().SetLocalPosition({0.f, 0.015f, 0.f});
  dotObject.GetTransform().SetLocalScale(dot);
  dotObject.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere,
                                               engine::Material{kHintDot});

  engine::Clip pulse;
  pulse.length = 0.9f;
  const vec3 wide{ring.x * 1.4f, ring.y, ring.z * 1.4f};
  pulse.scales.push_back(
      {"Ring",
       {{0.f, ring, engine::KeyEase::Out}, {0.3f, wide, engine::KeyEase::InOut}, {0.9f, ring}}});
  pulse.scales.push_back({"Dot",
                          {{0.f, dot, engine::KeyEase::Out},
                           {0.3f, dot * 0.75f, engine::KeyEase::InOut},
                           {0.9f, dot}}});
  engine::AnimationControllerAsset asset;
  asset.states.push_back({.name = "Pulse", .clip = pulse, .loop = true});
  hint.AddComponent<engine::AnimationController>(std::move(asset));
  hint.SetActive(false);
  return hint;
}

}  // namespace

CarDoorParts BuildCarDoor(engine::Scene& scene, SceneObject* stepParent, const CarParts& car,
                          const std::string& showText) {
  CarDoorParts parts;
  SceneObject* root = car.root.Get();
  SceneObject* hinge = car.doorPivot.Get();
  SceneObject* panel = car.door.Get();
  if (!root || !hinge || !panel) {
    engine::Log::Warning("CarDoor: the car has no door to hang");
    return parts;
  }

  // The leaf turns about the hinge; the panel hangs on it where it was, and the leaf takes over
  // its collider so that the tapped object is the one that turns.
  SceneObject& leaf = scene.CreateObject(kCarDoorObject, hinge);
  leaf.SetLayer(panel->Layer());
  leaf.GetTransform().SetLocalEulerAngles(kClosedEulerAngles);
  auto& tapCollider = leaf.AddComponent<engine::BoxCollider>();
  if (auto* own = panel->GetComponent<engine::BoxCollider>()) {
    const engine::Transform& from = panel->GetTransform();
    const engine::Transform& to = leaf.GetTransform();
    const glm::quat turn = glm::inverse(to.Rotation()) * from.Rotation();
    tapCollider.centre = to.InverseTransformPoint(from.TransformPoint(own->centre));
    tapCollider.size = glm::abs(turn * own->size);
    own->SetEnabled(false);
  }
  panel->SetParent(&leaf, true);

  engine::VirtualCamera& stepCam =
      MakeCamera(scene, "DoorCam", *root, kStepCamAt, kStepCamLooksAt, 50.f);
  engine::VirtualCamera& secondCam =
      MakeCamera(scene, "DoorOpeningCam", *root, kSecondCamAt, kSecondCamLooksAt, 55.f);
  SceneObject& hint = MakeHint(scene, *root);

  SceneObject& stepObject = scene.CreateObject("OpenDoorStep", stepParent);
  auto& step = stepObject.AddComponent<TapStep>();
  step.VCam = stepCam;
  step.ShowText = showText;

  auto& door = leaf.AddComponent<TapDoor>();
  door.Step = step;
  door.SecondCam = secondCam;
  door.TapCallToAction = hint;

  parts.step = step;
  parts.door = door;
  parts.stepCam = stepCam;
  parts.secondCam = secondCam;
  parts.hint = hint;
  return parts;
}

}  // namespace content
