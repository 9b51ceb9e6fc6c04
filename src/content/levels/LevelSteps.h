// The first-aid steps of a level scene, built from its design: the sequencer and one step (with
// its cameras, props and HUD panel) for each planned step, in order.
#pragma once

#include "content/levels/LevelDesign.h"
#include "content/levels/LevelWorld.h"
#include "engine/anim/AudioSource.h"
#include "engine/scene/Scene.h"

namespace content {

// `hud` is the in-game view's root object, under which the steps' panels go; `effects` (may be
// null) is the source the steps' sounds play through.
void BuildLevelSteps(engine::Scene& scene, const LevelDesign& design, const LevelWorld& world,
                     engine::SceneObject& hud, engine::AudioSource* effects);

}  // namespace content
