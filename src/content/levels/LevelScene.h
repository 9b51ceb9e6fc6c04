// The builder every level scene is made with: the managers, the four views and the level's look.
#pragma once

#include <memory>

#include "content/GameScenes.h"
#include "content/levels/LevelLook.h"
#include "engine/scene/Scene.h"
#include "levels/DemoLevelingVariables.h"

namespace content {

void BuildLevelScene(engine::Scene& scene, const LevelLook& look,
                     const std::shared_ptr<DemoLevelingVariables>& variables,
                     const GameSettings& settings);

}  // namespace content
