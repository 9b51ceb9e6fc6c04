// The base of a game's leveling variables: the data asset of values that change with progress.
// A game derives its own and adds fields of the step types (LevelingContent.h) and curves.
#pragma once

#include <string>

#include "levels/LevelPipelineScriptable.h"

struct LevelingVariablesBase {
  virtual ~LevelingVariablesBase() = default;

  int TargetFrameRate = 60;
  LevelPipelineScriptable LevelPipeline;
  // Where LevelPipeline was read from, under the assets folder (for messages).
  std::string LevelPipelineFile;
};
