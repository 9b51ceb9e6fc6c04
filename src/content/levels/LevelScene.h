// The builder every level scene is made with: the world, the managers, the four views and the
// level's steps, from its design.
#pragma once

#include <memory>

#include "content/GameScenes.h"
#include "content/levels/LevelDesign.h"
#include "engine/scene/Scene.h"
#include "levels/DemoLevelingVariables.h"

namespace content {

void BuildLevelScene(engine::Scene& scene, const LevelDesign& design,
                     const std::shared_ptr<DemoLevelingVariables>& variables,
                     const GameSettings& settings);

}  // namespace content
