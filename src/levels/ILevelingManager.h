// What the game asks of a level's leveling manager, found through this interface by scene search.
// The step lookups are templates, so they live on LevelingManagerBase rather than here.
#pragma once

#include "levels/LevelPipelineScriptable.h"

namespace engine {
class Curve;
}

class ILevelingManager {
 public:
  virtual ~ILevelingManager() = default;

  // Reads the level number, seeds the shared generator with it, sets the target frame rate.
  virtual void Init() = 0;
  // The curve at the current level (its horizontal axis is the zero-based level number).
  virtual float GetCurveValue(const engine::Curve& curve) const = 0;
  // Makes `_Level` the current level, stores it as "LEVEL_ID" and flushes the store at once.
  virtual void SaveLevel(int _Level) = 0;
  virtual int GetLevel() const = 0;
  virtual const LevelPipelineScriptable& GetLevelPipeline() const = 0;
};
