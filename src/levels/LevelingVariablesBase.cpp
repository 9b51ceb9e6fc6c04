#include "levels/LevelingVariablesBase.h"

#include "levels/LevelingFields.h"

void LevelingVariablesBase::DeclareFields(LevelingFields& fields) const {
  // The loader refuses rates outside 1..1000; the level reads it as it starts.
  fields
      .Add({"General", "Target frame rate"}, "TargetFrameRate",
           &LevelingVariablesBase::TargetFrameRate)
      .Range(1, 1000);
  // Read when a level ends and the next scene is chosen.
  fields.Add({"Pipeline", "Replay one scene"}, "LevelPipeline.ReloadSameScene",
             &LevelingVariablesBase::LevelPipeline, &LevelPipelineScriptable::ReloadSameScene);
  fields
      .Add({"Pipeline", "Bonus level every"}, "LevelPipeline.BonusSceneOccurenceStep",
           &LevelingVariablesBase::LevelPipeline, &LevelPipelineScriptable::BonusSceneOccurenceStep)
      .Min(1);
}
