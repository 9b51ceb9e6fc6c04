// The template's demo level: a small arena where a joystick-driven player shows how the
// template's parts are wired (leveling variables, the two pools of obstacles, camera switching
// and shakes, and an opponent on the AI ladder and state machine). Not part of the level
// pipeline: it is reached with `--scene Demo`.
#pragma once

#include <memory>

#include "engine/scene/Scene.h"
#include "levels/DemoLevelingVariables.h"

namespace content {

inline constexpr const char* kDemoScenePath = "scenes/demo/Demo.scene";

// The demo's leveling variables (a DemoPlayerVariables): the game's shared ones (frame rate,
// pipeline) with the demo's welcome messages, player colours and size curve. Made once per run,
// so that what the development panel edits holds across reloads of the scene.
std::shared_ptr<DemoLevelingVariables> MakeDemoVariables(const DemoLevelingVariables& shared);

void BuildDemoScene(engine::Scene& scene, const std::shared_ptr<DemoLevelingVariables>& variables);

}  // namespace content
