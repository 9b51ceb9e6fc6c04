// Loading the level pipeline and the leveling variables from their data assets.
//
//   assets/levels/LevelPipeline.json     {"ReloadSameScene": false, "TutorialScenes": [paths...],
//                                         "LoopingScenes": [...], "BonusScenes": [...],
//                                         "BonusSceneOccurenceStep": 7}
//   assets/levels/LevelingVariables.json {"TargetFrameRate": 60,
//                                         "LevelPipeline": "levels/LevelPipeline.json", ...}
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetNode.h"
#include "levels/DemoLevelingVariables.h"
#include "levels/LevelPipelineScriptable.h"

// Reads a pipeline object; problems go to the node's errors.
LevelPipelineScriptable ReadLevelPipeline(const engine::AssetNode& node);

// Loads the leveling variables at `assetsFolder / file`, with the pipeline file they name. Null,
// with every problem in `error` (one per line, each naming the file and the field), when anything
// is wrong.
std::shared_ptr<DemoLevelingVariables> LoadLevelingVariables(
    const std::filesystem::path& assetsFolder, const std::string& file, std::string& error);
