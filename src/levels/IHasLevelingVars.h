// A leveling manager whose variables object development tools may reach (its `LevelingVars`).
#pragma once

#include <memory>

#include "levels/LevelingVariablesBase.h"

class IHasLevelingVars {
 public:
  virtual ~IHasLevelingVars() = default;
  // The live object the level reads; null when the scene gave it none.
  virtual std::shared_ptr<LevelingVariablesBase> LevelingVarsObject() const = 0;
};
