#include "content/GameScenes.h"

#include <set>
#include <vector>

#include "content/SceneAudio.h"
#include "content/demo/DemoScene.h"
#include "content/levels/LevelDesigns.h"
#include "content/levels/LevelScene.h"
#include "content/ui/GalleryScreen.h"
#include "content/ui/ShopScreen.h"
#include "core/PlayerSettings.h"
#include "engine/assets/JsonText.h"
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

// Every scene the pipeline names must be one the build list can load. The level lists hold level
// scenes only: the entry scene there would reload itself for ever (it opens the level the lists
// give), and a bonus scene there would be played as a level that never moves the number on.
// `file` is the pipeline's name under assets/, for the messages.
void CheckPipeline(const LevelPipelineScriptable& pipeline, const engine::BuildList& list,
                   const std::string& file, std::string& error) {
  std::set<std::string, std::less<>> bonusScenes;
  for (const LevelDesign& design : LevelDesigns()) {
    if (design.bonus) bonusScenes.insert(design.path);
  }
  auto check = [&](const std::vector<SceneReference>& scenes, const char* field, bool levels) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      const std::string& path = scenes[i].scenePath;
      std::string problem;
      if (!list.Find(std::string_view(path))) {
        problem = "no scene " + engine::Printable(path) + " in the game";
      } else if (path == kEntryScenePath) {
        problem = "the entry scene " + path + " cannot be played as a level";
      } else if (levels && bonusScenes.contains(path)) {
        problem = "the bonus scene " + path + " belongs in BonusScenes, not in a level list";
      } else {
        continue;
      }
      if (!error.empty()) error += '\n';
      error += file + ": " + field + "[" + std::to_string(i) + "]: " + problem;
    }
  };
  check(pipeline.TutorialScenes, "TutorialScenes", true);
  check(pipeline.LoopingScenes, "LoopingScenes", true);
  check(pipeline.BonusScenes, "BonusScenes", false);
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
  // The template's demo level: reached with --scene only, never by the pipeline.
  list.Add(kDemoScenePath, [demo = MakeDemoVariables(*variables)](engine::Scene& scene) {
    BuildDemoScene(scene, demo);
  });
  CheckPipeline(variables->LevelPipeline, list, "assets/" + variables->LevelPipelineFile, error);
  // The items are read here, so that a bad file stops the game before any scene is built.
  std::string itemsError;
  if (!GameItems(settings.assetsFolder, itemsError))
    error += (error.empty() ? "" : "\n") + itemsError;
  std::string galleryError;
  const GalleryLevels& gallery = GameGalleryLevels(settings.assetsFolder, galleryError);
  if (!galleryError.empty()) error += (error.empty() ? "" : "\n") + galleryError;
  CheckGalleryScenes(gallery, list, error);
  if (!error.empty()) return std::nullopt;
  return list;
}

}  // namespace content
