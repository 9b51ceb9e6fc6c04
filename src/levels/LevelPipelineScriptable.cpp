/*
 * Chooses bonus scenes from the played flags in the store and works out which levels offer one.
 * The flags are read afresh on each call, so a scene marked as played is passed over from the next
 * search on.
 */
#include "levels/LevelPipelineScriptable.h"

#include "engine/host/Host.h"

namespace {

bool IsPlayed(const SceneReference& scene) {
  return engine::Store().GetInt(scene.scenePath + "_played", 0) != 0;
}

}  // namespace

int LevelPipelineScriptable::GetBonusSceneIndex(int index) const {
  const int count = static_cast<int>(BonusScenes.size());
  if (count == 0) return 0;
  if (index >= 0 && index < count) {
    for (int i = index; i < count; ++i) {
      if (!IsPlayed(BonusScenes[i])) return i;
    }
  }
  // Reached when nothing from `index` to the end is unplayed, or when `index` lies outside the
  // list.
  for (int i = 0; i < count; ++i) {
    if (!IsPlayed(BonusScenes[i])) return i;
  }
  // All played: wrap the index into the list (a negative index wraps from the end).
  return ((index % count) + count) % count;
}

std::string LevelPipelineScriptable::GetBonusScenePath(int index) const {
  if (BonusScenes.empty()) return {};
  return BonusScenes[GetBonusSceneIndex(index)].scenePath;
}

bool LevelPipelineScriptable::AreAllBonusScenesPlayed() const {
  for (const SceneReference& scene : BonusScenes) {
    if (!IsPlayed(scene)) return false;
  }
  return true;
}

bool LevelPipelineScriptable::OffersBonusLevel(int level, int offset) const {
  const int d = level - offset;
  // Rejecting a step below 1 also keeps the remainders below from dividing by zero.
  if (BonusScenes.empty() || d < 1 || BonusSceneOccurenceStep < 1) return false;
  return d % BonusSceneOccurenceStep == 0 || (d + 4) % BonusSceneOccurenceStep == 0;
}
