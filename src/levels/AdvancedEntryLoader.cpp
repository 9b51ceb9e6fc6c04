/*
 * Decides when to leave the entry scene and which level scene to open. A remote fetch or the
 * timeout leads to Load, which either opens a fixed build index or turns the saved level number
 * into a scene path. That path comes from the tutorial and looping lists after the remote bans are
 * applied. The static path functions need no loader instance, so other code can make the same
 * choice.
 */
#include "levels/AdvancedEntryLoader.h"

#include "core/StoredNumber.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "levels/Remote.h"

namespace {

// Without a variables object the default pipeline applies; its ReloadSameScene is true, so Load
// opens _firstSceneIndex. The fallback is static because a reference to it is returned.
const LevelPipelineScriptable& PipelineOf(const std::shared_ptr<const LevelingVariablesBase>& v) {
  static const LevelPipelineScriptable none;
  return v ? v->LevelPipeline : none;
}

}  // namespace

void AdvancedEntryLoader::OnFirstFrame() {
  if (!_loadOnRemoteFetched) return;
  // With no Remote there is no fetch to wait for, so the level is loaded at once.
  Remote* remote = Remote::Instance();
  if (!remote) {
    Load();
    return;
  }
  m_FetchedSubscription = remote->OnRemoteFetched.Subscribe([this] { OnRemoteFetchedHandler(); });
}

void AdvancedEntryLoader::OnRemoteFetchedHandler() {
  engine::Log::Info("Advanced EntryLoader : loading (remote fetched");
  Load();
}

void AdvancedEntryLoader::OnPhysicsStep() {
  // Asked once: a load that fails (logged) would otherwise be asked, and fail, on every step.
  if (_loadOnTimeOut && !m_TimedOut && engine::Time().TimeSinceSceneLoad() > _maxLoadingDuration) {
    // Set before Load so that the timeout asks once, whatever the load does.
    m_TimedOut = true;
    Load();
  }
}

void AdvancedEntryLoader::OnDestroyed() {
  Unsubscribe();
}

void AdvancedEntryLoader::Unsubscribe() {
  // An id of 0 means not subscribed, which lets both Load and OnDestroyed call this in either
  // order.
  if (m_FetchedSubscription == 0) return;
  if (Remote* remote = Remote::Instance())
    remote->OnRemoteFetched.Unsubscribe(m_FetchedSubscription);
  m_FetchedSubscription = 0;
}

void AdvancedEntryLoader::Load() {
  const LevelPipelineScriptable& pipeline = PipelineOf(_levelVariable);
  engine::Log::Info(std::string("Advanced EntryLoader : Load reload : ") +
                    (pipeline.ReloadSameScene ? "True" : "False"));
  engine::LoadedScenes& scenes = engine::Host::Current().Scenes();
  if (pipeline.ReloadSameScene) {
    scenes.Load(_firstSceneIndex);
    return;
  }
  const std::string path = GetScenePath(pipeline);
  engine::Log::Info("Advanced EntryLoader : loading with scene name " + path);
  // Dropped before the scene is requested, so that a fetch arriving later cannot ask for a second
  // load.
  Unsubscribe();
  scenes.Load(path);
}

std::string AdvancedEntryLoader::GetScenePath(const LevelPipelineScriptable& vars) {
  return GetScenePath(vars, ReadLevelNumber(engine::Store()));
}

// Bans are applied before the level is mapped, so banning a tutorial scene moves every later level
// one place forward in the sequence.
std::string AdvancedEntryLoader::GetScenePath(const LevelPipelineScriptable& vars, int levelIndex) {
  return GetScenePath(RemoveBannedScenes(vars.TutorialScenes),
                      RemoveBannedScenes(vars.LoopingScenes), levelIndex);
}

std::string AdvancedEntryLoader::GetScenePath(const std::vector<SceneReference>& TutorialScenes,
                                              const std::vector<SceneReference>& LoopingScenes,
                                              int lastLevel) {
  const int t = static_cast<int>(TutorialScenes.size());
  const int l = static_cast<int>(LoopingScenes.size());
  if (lastLevel >= 0 && lastLevel < t) {
    const std::string& path = TutorialScenes[lastLevel].scenePath;
    engine::Log::Info("AdvancedEntryLoader : loading tutorial scene , current index :" +
                      std::to_string(lastLevel) + ", TutorialScenes count : " + std::to_string(t) +
                      ", " + path);
    return path;
  }
  if (l == 0) {
    // Nothing to loop over (an empty list, or every looping scene banned): stay in the last
    // tutorial scene rather than dividing by zero, and say so.
    engine::Log::Error("AdvancedEntryLoader : no looping scene left to load for level " +
                       std::to_string(lastLevel));
    // When both lists are empty the path returned is empty too.
    return t > 0 ? TutorialScenes.back().scenePath : std::string();
  }
  // A negative level (only from damaged saves) counts as the first looping level.
  const int past = lastLevel < t ? 0 : lastLevel - t;
  // With 3 tutorial and 4 looping scenes, level 3 gives past = 0 and opens the first looping
  // scene; level 8 gives past = 5, and 5 % 4 = 1 opens the second.
  const std::string& path = LoopingScenes[past % l].scenePath;
  if (past < l) {
    engine::Log::Info("AdvancedEntryLoader : loading Looping scene , current index :" +
                      std::to_string(lastLevel) + ", LoopingScenes count : " + std::to_string(l) +
                      ", " + path);
  } else {
    engine::Log::Info("AdvancedEntryLoader : loading Looping (With loop) scene , current index :" +
                      std::to_string(lastLevel) + ", LoopingScenes count : " + std::to_string(l) +
                      ", " + path);
  }
  return path;
}

std::vector<SceneReference> AdvancedEntryLoader::RemoveBannedScenes(
    const std::vector<SceneReference>& scenes) {
  std::vector<SceneReference> kept;
  for (const SceneReference& scene : scenes) {
    if (!IsLevelBanned(scene.scenePath)) kept.push_back(scene);
  }
  if (kept.empty() && !scenes.empty()) {
    // Bans that cover a whole list would leave no level to open: a mistake in the remote values,
    // not a wish to stop play. The list is kept whole, and that is said once per run.
    Remote* remote = Remote::Instance();
    const std::string& first = scenes.front().scenePath;
    // The key contains the list's first path, so lists that start with different scenes are each
    // warned about.
    if (remote && remote->FirstTime("bans cover " + first)) {
      engine::Log::Warning(
          "AdvancedEntryLoader : the remote bans cover every scene of the list "
          "starting with " +
          first + "; they are ignored for that list");
    }
    return scenes;
  }
  return kept;
}

bool AdvancedEntryLoader::IsLevelBanned(const std::string& path) {
  const Remote* remote = Remote::Instance();
  if (!remote) return false;
  // The comma between the two values keeps the last name of one from merging with the first name
  // of the other.
  const std::string joined =
      std::string(remote->Value("banned_lvl1")) + "," + std::string(remote->Value("banned_lvl2"));
  const std::string name = engine::Scene::NameOf(path);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = joined.find(',', start);
    // Compares a whole entry with the name, so an entry "Level12" does not ban "Level1". The last
    // entry has no comma after it and is compared up to the end of the string.
    if (joined.compare(start, comma == std::string::npos ? std::string::npos : comma - start,
                       name) == 0) {
      return true;
    }
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}
