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
  // Whether winning the level that makes the saved level number `level` offers a bonus level,
  // "bonus_offset" being `offset`: with d = level - offset, twice every step levels, when d is a
  // multiple of the step and when d + 4 is (with the step of 7: d = 3, 7, 10, 14, ...), so that
  // the second offer of each stretch is the one that the bonus screen moves on by half the list.
  // Never without bonus scenes, nor before d = 1.
  bool OffersBonusLevel(int level, int offset) const;
};
