#include "content/levels/LevelSteps.h"

#include <optional>
#include <string>

#include "content/doll/Hands.h"
#include "content/steps/Breath.h"
#include "content/steps/CarDoor.h"
#include "content/steps/EndCard.h"
#include "content/steps/HeartMassage.h"
#include "content/steps/Placement.h"
#include "content/steps/Reset.h"
#include "content/steps/WakeUp.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"
#include "gameplay/steps/WaitForPlayStep.h"

namespace content {
namespace {

using engine::SceneObject;

// Rescue breaths per breath step.
constexpr int kBreaths = 2;

// The levels' pacing. The components' defaults make a patient level (a breath held for 10 s and
// drained for 10 s, a heart marker every 5.1 s); ours keep the player busy without rushing them.
// A breath: full after a 2.5 s hold, lost after 5 s of holding, drained in 1.5 s; the step ends
// 1 s after the last one.
constexpr float kBreathFillPerSecond = 0.4f;   // gauge units; 1 is full
constexpr float kBreathDrainPerSecond = 0.7f;  // from full: 1.43 s
constexpr float kBreathEndDelay = 1.f;         // s
// The heart monitor: a marker every 256 / 200 = 1.28 s, the first 3.3 s after the step starts,
// with the hit window of 64 units either side of the cursor, 0.32 s each way. The trace is
// sampled twice as often as by default, so that its samples lie as close on the strip as they
// do at the default speed.
constexpr float kHeartScrollSpeed = 200.f;  // strip units a second
constexpr float kHeartTapSpacing = 256.f;   // strip units
constexpr float kHeartRefreshRate = 0.05f;  // s

void PaceBreaths(BreathManager& gauge) {
  gauge.IncreaseSpeed = kBreathFillPerSecond;
  gauge.DecreaseSpeed = kBreathDrainPerSecond;
  gauge.EndDelay = kBreathEndDelay;
}

void PaceHeart(GraphCreator& monitor) {
  monitor.ScrollSpeed = kHeartScrollSpeed;
  monitor.TapSpacing = kHeartTapSpacing;
  monitor.RefreshRate = kHeartRefreshRate;
}

// Where the person lies for the steps on the ground: the doll's root, and its turn. The breath
// and heart steps mirror their hands and cameras about x = 0 for a body lying the other way
// round, so the body lies there, whether it starts there or is laid there by the player.
struct RestPose {
  glm::vec3 root;
  float yaw;
};

RestPose RestPoseOf(const LevelDesign& design) {
  const float side = design.inverted ? -1.f : 1.f;
  return {{kDollOffsetX * side, 0.02f, 0.f}, kDollYaw * side};
}

// Moves the doll, whole, before the scene has run: its parts hang off its root until their
// bodies start.
void PutDoll(const DollParts& doll, const glm::vec3& position, const glm::quat& rotation) {
  engine::Transform& t = doll.root->GetTransform();
  t.SetPosition(position);
  t.SetRotation(rotation);
}

// While it lives, the doll lies at rest, so that the steps built meanwhile frame the body where
// it will lie when they run; then it goes back to where (and how: seated in a car) it starts.
class DollAtRest {
 public:
  DollAtRest(const DollParts& doll, const RestPose& rest)
      : m_Doll(doll),
        m_Position(doll.root->GetTransform().Position()),
        m_Rotation(doll.root->GetTransform().Rotation()) {
    PutDoll(doll, rest.root, engine::QuatFromEuler({0.f, rest.yaw, 0.f}));
    ArrangeDoll(doll, DollLayout::Lying);
  }
  ~DollAtRest() {
    PutDoll(m_Doll, m_Position, m_Rotation);
    ArrangeDoll(m_Doll, m_Doll.layout);
  }
  DollAtRest(const DollAtRest&) = delete;
  DollAtRest& operator=(const DollAtRest&) = delete;

 private:
  const DollParts& m_Doll;
  glm::vec3 m_Position;
  glm::quat m_Rotation;
};

// The intro's camera in a car level, in the car's frame (Car.h): out beside the door and behind
// it, as the door step's camera is, so that neither it nor the blends from the overview and to
// the door camera ever pass through the car.
constexpr glm::vec3 kIntroCamInCar{-3.4f, 1.8f, -2.2f};
constexpr glm::vec3 kIntroCamInCarLooksAt{-0.3f, 0.95f, -0.2f};

// A slow look at the person from above their feet, closer than the overview; in a car, at the
// car from beside its door (IntroCamInCar).
Step& BuildIntro(engine::Scene& scene, SceneObject& steps, const LevelDesign& design,
                 const LevelWorld& world) {
  SceneObject& cam = scene.CreateObject("IntroCamera", &steps);
  if (world.car) {
    const engine::Transform& car = world.car->root->GetTransform();
    cam.GetTransform().SetLocalPosition(car.TransformPoint(kIntroCamInCar));
    cam.GetTransform().LookAt(car.TransformPoint(kIntroCamInCarLooksAt));
  } else {
    const glm::vec3 chest = world.doll.parts[kChest]->GetTransform().Position();
    const float side = design.inverted ? -1.f : 1.f;
    cam.GetTransform().SetLocalPosition(chest + glm::vec3(-0.9f * side, 1.6f, -1.5f));
    cam.GetTransform().LookAt(chest);
  }
  auto& vcam = cam.AddComponent<engine::VirtualCamera>();
  vcam.fieldOfView = 50.f;
  auto& step = scene.CreateObject("Intro", &steps).AddComponent<StartCameraStep>();
  step.VCam = &vcam;
  step.Duration = 1.5f;
  return step;
}

// The placement, with its area where the body is to rest: everything it built, and the doll
// (or the car with the doll in it), moved so that the area's middle is the rest place.
PlacementParts BuildPlacementAtRest(engine::Scene& scene, SceneObject& steps,
                                    const LevelDesign& design, const LevelWorld& world,
                                    const PlannedStep& planned) {
  const RestPose rest = RestPoseOf(design);
  PlacementOptions options;
  options.text = planned.text;
  options.headTowards = {design.inverted ? -1.f : 1.f, 0.f, 0.f};
  PlacementParts placement = world.car
                                 ? BuildCarPlacement(scene, &steps, world.doll, *world.car, options)
                                 : BuildPlacement(scene, &steps, world.doll, options);
  glm::vec3 shift = rest.root - placement.area->GetTransform().Position();
  shift.y = 0.f;
  SceneObject& built = placement.step->Object().Parent() ? *placement.step->Object().Parent()
                                                         : placement.step->Object();
  built.GetTransform().Translate(shift);
  world.doll.root->GetTransform().Translate(shift);
  if (world.car) world.car->root->GetTransform().Translate(shift);
  return placement;
}

}  // namespace

void BuildLevelSteps(engine::Scene& scene, const LevelDesign& design, const LevelWorld& world,
                     SceneObject& hud, engine::AudioSource* effects) {
  SceneObject& steps = scene.CreateObject("Steps");
  auto& manager = steps.AddComponent<StepManager>();
  const RestPose rest = RestPoseOf(design);

  // Every level first waits for the player to start it, so that no step plays unseen under the
  // main menu and the tap that starts the level reaches no step.
  manager.Steps.emplace_back(
      &scene.CreateObject("WaitForPlay", &steps).AddComponent<WaitForPlayStep>());

  // The placement decides where everything starts, so it is built first.
  std::optional<PlacementParts> placement;
  for (const PlannedStep& planned : design.steps) {
    if (planned.kind == StepKind::Placement)
      placement = BuildPlacementAtRest(scene, steps, design, world, planned);
  }

  bool placed = false;  // steps after the placement frame the body where it was laid
  for (const PlannedStep& planned : design.steps) {
    std::optional<DollAtRest> atRest;
    if (placed) atRest.emplace(world.doll, rest);
    Step* step = nullptr;
    switch (planned.kind) {
      case StepKind::Intro:
        step = &BuildIntro(scene, steps, design, world);
        break;
      case StepKind::CarDoor:
        if (world.car) {
          const CarDoorParts door = BuildCarDoor(scene, &steps, *world.car);
          if (door.door) door.door->Audio = effects;
          step = door.step.Get();
        }
        break;
      case StepKind::Placement:
        placement->step->Audio = effects;
        step = placement->step.Get();
        placed = true;
        break;
      case StepKind::Reset:
        if (placement)
          step = BuildDollReset(scene, &steps, placement->handles, rest.root).step.Get();
        break;
      case StepKind::Bones:
        step = BuildBonesStep(scene, &steps, world.doll,
                              world.doll.parts[kHips]->GetTransform().Position())
                   .step.Get();
        break;
      case StepKind::Breath: {
        const HandsParts hands = BuildHands(scene, &steps);
        BreathManager& gauge = *BuildBreathGauge(hud, world.doll, kBreaths).manager;
        PaceBreaths(gauge);
        gauge.Audio = effects;
        step = &BuildBreathStep(scene, &steps, world.doll, hands);
        break;
      }
      case StepKind::HeartMassage: {
        const HandsParts hands = BuildHands(scene, &steps);
        const HeartMassageParts heart = BuildHeartMassage(scene, &steps, world.doll, hands, hud);
        PaceHeart(*heart.monitor.monitor);
        heart.monitor.monitor->Audio = effects;
        step = heart.step.Get();
        break;
      }
      case StepKind::WakeUp: {
        const WakeUpParts wakeUp = BuildWakeUp(scene, &steps, world.doll);
        wakeUp.step->Audio = effects;
        step = wakeUp.step.Get();
        break;
      }
    }
    if (!step) {
      engine::Log::Error(design.path + ": a step of kind " +
                         std::to_string(static_cast<int>(planned.kind)) + " cannot be built here");
      continue;
    }
    step->ShowText = planned.text;
    manager.Steps.emplace_back(step);
  }
  // The end card, started by its key only.
  BuildEndCard(scene, *world.mainCamera);
}

}  // namespace content
