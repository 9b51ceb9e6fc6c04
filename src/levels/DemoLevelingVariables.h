// The level scenes' leveling variables.
#pragma once

#include <vector>

#include "engine/tween/Curve.h"
#include "levels/LevelingContent.h"
#include "levels/LevelingVariablesBase.h"

// LoadLevelingVariables fills this from an asset file, keeping PlayerColors in file order;
// PlayerSizeMultiplier is not among the fields it reads.
struct DemoLevelingVariables : LevelingVariablesBase {
  LevelingStrings WelcomeMessages;
  std::vector<LevelingColors> PlayerColors;
  engine::Curve PlayerSizeMultiplier;

  void DeclareFields(LevelingFields& fields) const override;
};
