// The base of a game's leveling variables: the data asset of values that change with progress.
// A game derives its own and adds fields of the step types (LevelingContent.h) and curves.
#pragma once

#include <string>

#include "levels/LevelPipelineScriptable.h"

class LevelingFields;

struct LevelingVariablesBase {
  virtual ~LevelingVariablesBase() = default;

  int TargetFrameRate = 60;
  LevelPipelineScriptable LevelPipeline;
  // Where LevelPipeline was read from, under the assets folder (for messages).
  std::string LevelPipelineFile;

  // The fields the development tools may edit, one line each (LevelingFields.h). A derived
  // class calls its base's first, then adds its own.
  virtual void DeclareFields(LevelingFields& fields) const;
};
