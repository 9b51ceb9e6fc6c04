#include "content/levels/LevelWorld.h"

#include <memory>

#include "camera/CameraAutoSwitch.h"
#include "camera/MainCamera.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Layers.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"

namespace content {
namespace {

using engine::SceneObject;

// The step code finds the doll's main parts and hair through these.
void MarkBody(const DollParts& doll) {
  for (const engine::Ref<SceneObject>& hair : doll.hairs)
    if (hair) hair->AddComponent<Hair>();
  auto& body = doll.root->AddComponent<BodyRef>();
  body.Head = doll.parts[kHead];
  body.Hips = doll.parts[kHips];
  body.Chest = doll.parts[kChest];
}

void BuildCameras(engine::Scene& scene, LevelWorld& world, const LevelDesign& design) {
  SceneObject& cameraObject = scene.CreateObject("MainCamera");
  cameraObject.AddComponent<engine::Camera>();
  auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
  brain.defaultBlendSeconds = 1.f;
  auto& mainCamera = cameraObject.AddComponent<MainCamera>();
  mainCamera.m_VirtualCameraSystem = &brain;
  mainCamera.m_DefaultShake.ID = "Default";
  mainCamera.m_DefaultShake.Profile = std::make_shared<ShakeProfile>();
  world.mainCamera = &cameraObject;

  // Between steps: the whole scene; in a car level the car from its door side.
  SceneObject& overview = scene.CreateObject("OverviewCamera");
  const glm::vec3 target = design.inCar ? glm::vec3(-0.6f, 0.5f, 0.f) : glm::vec3(0.f, 0.1f, 0.f);
  const glm::vec3 offset =
      design.inCar ? glm::vec3(-4.2f, 3.f, -3.2f) : glm::vec3(0.f, 2.6f, -2.6f);
  overview.GetTransform().SetLocalPosition(target + offset);
  overview.GetTransform().LookAt(target);
  overview.AddComponent<engine::VirtualCamera>().fieldOfView = 55.f;
  overview.AddComponent<engine::CameraNoise>();
  // Tall phones see less across: there the overview stands back along its own line of sight
  // (a 9 x 19.5 screen sees 0.82 of a 9 x 16 one's width), so the whole person stays in view.
  SceneObject& poses = scene.CreateObject("OverviewPoses");
  SceneObject& tallPose = scene.CreateObject("Tall", &poses);
  tallPose.GetTransform().SetLocalPosition(target + offset * 1.25f);
  tallPose.GetTransform().LookAt(target);
  SceneObject& shortPose = scene.CreateObject("Short", &poses);
  shortPose.GetTransform().SetLocalPosition(target + offset);
  shortPose.GetTransform().LookAt(target);
  auto& fit = overview.AddComponent<CameraAutoSwitch>();
  fit._virtualCamera = &overview;
  fit._cameraIphone11 = &tallPose;
  fit._cameraIphone8 = &shortPose;
}

// Motes of light drifting up round the person, so that the scene never stands quite still.
void BuildMotes(engine::Scene& scene, SceneObject& root) {
  SceneObject& motes = scene.CreateObject("Motes", &root);
  motes.GetTransform().SetLocalPosition({0.f, 0.7f, 0.f});
  auto& effect = motes.AddComponent<engine::ParticleEffect>(60);
  effect.looping = true;
  effect.duration = 4.f;
  effect.burstCount = 12;
  effect.emissionRate = 5.f;
  effect.lifetime = 5.f;
  effect.shape = engine::EmitterShape::Sphere;
  effect.radius = 0.9f;
  effect.startSpeedMin = 0.02f;
  effect.startSpeedMax = 0.08f;
  effect.startSizeMin = 0.025f;
  effect.startSizeMax = 0.045f;
  effect.gravity = {0.f, 0.05f, 0.f};
  effect.colorOverLifeStart = engine::Color{1.f, 0.97f, 0.75f, 0.95f};
  effect.colorOverLifeEnd = engine::Color{1.f, 1.f, 0.9f, 0.f};
  effect.playOnCreate = true;
}

}  // namespace

LevelWorld BuildLevelWorld(engine::Scene& scene, const LevelDesign& design) {
  LevelWorld world;
  SceneObject& root = scene.CreateObject("World");
  world.root = &root;
  root.AddComponent<engine::RenderSettings>().lighting.skyColor = design.sky;

  // The ground: a thick static box to lie on, and a plane to see.
  SceneObject& ground = scene.CreateObject("Ground", &root);
  ground.SetLayer(engine::Layers::ToIndex("Ground"));
  ground.GetTransform().SetLocalPosition({0.f, -0.25f, 0.f});
  ground.AddComponent<engine::BoxCollider>().size = {40.f, 0.5f, 40.f};
  SceneObject& floor = scene.CreateObject("Floor", &root);
  floor.GetTransform().SetLocalScale(glm::vec3(4.f));
  floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Plane,
                                           engine::Material{design.ground});

  const DollPose pose = design.inverted ? DollPose::OnBackMirrored : DollPose::OnBack;
  if (design.inCar) {
    world.car = BuildCar(scene, &root, {0.f, 0.f, 0.f});
    world.doll = SeatDoll(scene, *world.car, pose);
  } else {
    const float yaw = design.inverted ? -kDollYaw : kDollYaw;
    world.doll = BuildDoll(scene, &root, pose,
                           {kDollOffsetX * (design.inverted ? -1.f : 1.f), 0.02f, 0.f}, yaw);
  }
  MarkBody(world.doll);
  BuildMotes(scene, root);
  BuildCameras(scene, world, design);
  return world;
}

}  // namespace content
