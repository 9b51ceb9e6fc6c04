// The two watched steps of a level, built complete: the doll reset (the body laid out straight by
// the handles the placement step left pinned) and the bones view (a skeleton drawn over the body
// grows in, holds and goes, with dummy handles standing on it).
//
// Use, in a level builder, after the placement (whose end pins the handles):
//
//   content::PlacementParts placement = content::BuildPlacement(scene, &steps, doll);
//   const glm::vec3 middle = placement.area->GetTransform().Position();
//   content::ResetParts reset = content::BuildDollReset(scene, &steps, placement.handles, middle);
//   content::BonesParts bones = content::BuildBonesStep(scene, &steps, doll, middle);
//   stepManager.Steps = {..., placement.step, reset.step, bones.step, ...};
//
// Both steps play by themselves: nothing to touch. The reset takes its Duration (1 s), the bones
// view StartDelay + Duration (0.5 + 3 s).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "content/doll/Doll.h"
#include "engine/anim/AnimationController.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/placement/RagdollControlPoint.h"
#include "gameplay/reset/BonesStep.h"
#include "gameplay/reset/StepResetDollPosition.h"

namespace content {

struct ResetParts {
  engine::Ref<StepResetDollPosition> step;
  // The parent of the target points (ControlPosition), at the middle of the laid-out body.
  engine::Ref<engine::SceneObject> targets;
};

// The reset lays the body on its back, head towards +x (or -x when it lies that way round), its
// middle at `middle` on the ground. `handles` are moved, in the order given, so the first must be
// on the head side of the body and the second on the feet side (the placement's default order:
// chest, hips, lower legs); each goes to its limb's slot (BodySlot) just over the ground.
ResetParts BuildDollReset(engine::Scene& scene, engine::SceneObject* parent,
                          const std::vector<engine::Ref<RagdollControlPoint>>& handles,
                          const glm::vec3& middle);

struct BonesParts {
  engine::Ref<BonesStep> step;
  // On the doll's root; its clip scales the bones (children "Bone" of the doll's parts).
  engine::Ref<engine::AnimationController> animator;
};

// The bones view over a body lying at `middle`, for `duration` seconds after its 0.5 s delay.
BonesParts BuildBonesStep(engine::Scene& scene, engine::SceneObject* parent, const DollParts& doll,
                          const glm::vec3& middle, float duration = 3.f);

}  // namespace content
