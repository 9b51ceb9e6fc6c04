// The level pipeline: which scenes the levels are played in. The tutorial scenes come once, in
// order, then the looping scenes repeat for ever; bonus scenes are offered now and then.
#pragma once

#include <string>
#include <vector>

#include "levels/SceneReference.h"

struct LevelPipelineScriptable {
  // One scene played over and over: the entry loader opens build index 1 and a won level reloads.
  bool ReloadSameScene = true;
  std::vector<SceneReference> TutorialScenes;
  std::vector<SceneReference> LoopingScenes;
  std::vector<SceneReference> BonusScenes;
  // Levels between two bonus-level offers.
  int BonusSceneOccurenceStep = 7;

  // The first bonus scene from `index` on that has not been played (its path + "_played" reads 0
  // or is absent), else the first unplayed one from the start, else the one at index mod count.
  // Empty when there are no bonus scenes.
  std::string GetBonusScenePath(int index) const;
  // The same search, giving the position; 0 with no bonus scenes.
  int GetBonusSceneIndex(int index) const;
  // Every bonus scene has been played; true for an empty list.
  bool AreAllBonusScenesPlayed() const;
};
