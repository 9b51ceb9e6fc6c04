#include "content/GameScenes.h"

#include <vector>

#include "content/SceneAudio.h"
#include "content/levels/LevelDesigns.h"
#include "content/levels/LevelScene.h"
#include "core/PlayerSettings.h"
#include "engine/host/Environment.h"
#include "engine/scene/Scene.h"
#include "levels/AdvancedEntryLoader.h"
#include "levels/LevelingAssets.h"
#include "levels/ReLoader.h"
#include "levels/Remote.h"

namespace content {
namespace {

constexpr const char* kLevelingVariablesFile = "levels/LevelingVariables.json";

void BuildEntry(engine::Scene& scene, const std::shared_ptr<const LevelingVariablesBase>& vars) {
  PlayerSettings::Apply();  // the player's sound and vibration choices, before anything plays
  BuildSceneAudio(scene);
  scene.CreateObject("Remote").AddComponent<Remote>();
  scene.CreateObject("EntryLoader").AddComponent<AdvancedEntryLoader>()._levelVariable = vars;
  if (engine::Environment::DevelopmentBuild()) {
    scene.CreateObject("ReLoader").AddComponent<ReLoader>();
  }
}

// Every scene the pipeline names must be one the build list can load.
void CheckPipeline(const LevelPipelineScriptable& pipeline, const engine::BuildList& list,
                   std::string& error) {
  auto check = [&](const std::vector<SceneReference>& scenes, const char* field) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (list.Find(std::string_view(scenes[i].scenePath))) continue;
      if (!error.empty()) error += '\n';
      error += "assets/levels/LevelPipeline.json: " + std::string(field) + "[" + std::to_string(i) +
               "]: no scene " + scenes[i].scenePath + " in the game";
    }
  };
  check(pipeline.TutorialScenes, "TutorialScenes");
  check(pipeline.LoopingScenes, "LoopingScenes");
  check(pipeline.BonusScenes, "BonusScenes");
}

}  // namespace

std::optional<engine::BuildList> GameScenes(const GameSettings& settings, std::string& error) {
  std::shared_ptr<DemoLevelingVariables> variables =
      LoadLevelingVariables(settings.assetsFolder, kLevelingVariablesFile, error);
  if (!variables) return std::nullopt;

  engine::BuildList list;
  list.Add(kEntryScenePath, [variables](engine::Scene& scene) { BuildEntry(scene, variables); });
  for (const LevelDesign& design : LevelDesigns()) {
    list.Add(design.path, [design, variables, settings](engine::Scene& scene) {
      BuildLevelScene(scene, design, variables, settings);
    });
  }
  CheckPipeline(variables->LevelPipeline, list, error);
  if (!error.empty()) return std::nullopt;
  return list;
}

}  // namespace content
