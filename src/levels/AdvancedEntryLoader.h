// The entry scene's level loader: waits for the remote configuration (or a timeout), then opens
// the level scene that the saved level number selects from the level pipeline, banned scenes left
// out. The success view makes the same choice when it continues to the next level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "levels/LevelPipelineScriptable.h"
#include "levels/LevelingVariablesBase.h"

class AdvancedEntryLoader : public engine::Component {
 public:
  std::shared_ptr<const LevelingVariablesBase> _levelVariable;
  bool _loadOnRemoteFetched = true;
  bool _loadOnTimeOut = true;
  // Seconds since the entry scene loaded.
  float _maxLoadingDuration = 5.f;
  int _firstSceneIndex = 1;

  // Opens the level scene now.
  virtual void Load();

  // The level scene for the saved level number ("LEVEL_ID"), or for `levelIndex`.
  static std::string GetScenePath(const LevelPipelineScriptable& vars);
  static std::string GetScenePath(const LevelPipelineScriptable& vars, int levelIndex);

 protected:
  // The tutorial scenes once, in order, then the looping scenes for ever.
  static std::string GetScenePath(const std::vector<SceneReference>& TutorialScenes,
                                  const std::vector<SceneReference>& LoopingScenes, int lastLevel);
  // `scenes` without the banned ones; the whole list, with one warning per run, when the bans
  // would leave none.
  static std::vector<SceneReference> RemoveBannedScenes(const std::vector<SceneReference>& scenes);
  // The scene's bare file name is one of the comma-separated names of "banned_lvl1" and
  // "banned_lvl2" (exactly, case-sensitive, untrimmed).
  static bool IsLevelBanned(const std::string& path);

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  void OnRemoteFetchedHandler();
  void Unsubscribe();

  engine::SubscriptionId m_FetchedSubscription = 0;
  bool m_TimedOut = false;
};
