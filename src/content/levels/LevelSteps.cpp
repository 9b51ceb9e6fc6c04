#include "content/levels/LevelSteps.h"

#include "content/doll/Hands.h"
#include "content/steps/Breath.h"
#include "content/steps/HeartMassage.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "gameplay/steps/StartCameraStep.h"
#include "gameplay/steps/StepManager.h"

namespace content {
namespace {

using engine::SceneObject;

// Rescue breaths per breath step: each takes a 10 s hold and a 10 s drain.
constexpr int kBreaths = 2;

// A slow look at the person from above their feet, closer than the overview.
Step& BuildIntro(engine::Scene& scene, SceneObject& steps, const LevelDesign& design,
                 const LevelWorld& world) {
  SceneObject& cam = scene.CreateObject("IntroCamera", &steps);
  const glm::vec3 chest = world.doll.parts[kChest]->GetTransform().Position();
  const float side = design.inverted ? -1.f : 1.f;
  cam.GetTransform().SetLocalPosition(chest + glm::vec3(-0.9f * side, 1.6f, -1.5f));
  cam.GetTransform().LookAt(chest);
  auto& vcam = cam.AddComponent<engine::VirtualCamera>();
  vcam.fieldOfView = 50.f;
  auto& step = scene.CreateObject("Intro", &steps).AddComponent<StartCameraStep>();
  step.VCam = &vcam;
  step.Duration = 1.5f;
  return step;
}

}  // namespace

void BuildLevelSteps(engine::Scene& scene, const LevelDesign& design, const LevelWorld& world,
                     SceneObject& hud) {
  SceneObject& steps = scene.CreateObject("Steps");
  auto& manager = steps.AddComponent<StepManager>();
  for (const PlannedStep& planned : design.steps) {
    Step* step = nullptr;
    switch (planned.kind) {
      case StepKind::Intro:
        step = &BuildIntro(scene, steps, design, world);
        break;
      case StepKind::HeartMassage: {
        const HandsParts hands = BuildHands(scene, &steps);
        step = BuildHeartMassage(scene, &steps, world.doll, hands, hud).step.Get();
        break;
      }
      case StepKind::Breath: {
        const HandsParts hands = BuildHands(scene, &steps);
        BuildBreathGauge(hud, world.doll, kBreaths);
        step = &BuildBreathStep(scene, &steps, world.doll, hands);
        break;
      }
      default:
        break;
    }
    if (!step) continue;
    step->ShowText = planned.text;
    manager.Steps.emplace_back(step);
  }
}

}  // namespace content
