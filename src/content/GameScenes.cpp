#include "content/GameScenes.h"

#include <vector>

#include "content/levels/LevelScene.h"
#include "engine/host/Environment.h"
#include "engine/scene/Scene.h"
#include "levels/AdvancedEntryLoader.h"
#include "levels/LevelingAssets.h"
#include "levels/ReLoader.h"
#include "levels/Remote.h"

namespace content {
namespace {

constexpr const char* kLevelingVariablesFile = "levels/LevelingVariables.json";

using engine::Color;

// Every level scene the game has; the level pipeline says which of them are played when.
std::vector<LevelLook> Looks() {
  const Color red = Color::FromBytes(229, 57, 53);
  const Color teal = Color::FromBytes(0, 150, 136);
  const Color amber = Color::FromBytes(255, 160, 0);
  const Color blue = Color::FromBytes(30, 136, 229);
  return {
      {"scenes/levels/Tutorial1.scene", "FIRST AID", Color::FromBytes(135, 206, 235),
       Color::FromBytes(120, 170, 90), red},
      {"scenes/levels/Tutorial2.scene", "FIRST AID", Color::FromBytes(150, 200, 240),
       Color::FromBytes(160, 160, 160), red},
      {"scenes/levels/Tutorial3.scene", "FIRST AID", Color::FromBytes(250, 200, 150),
       Color::FromBytes(110, 150, 80), red},
      {"scenes/levels/Street1.scene", "CITY STREET", Color::FromBytes(170, 190, 210),
       Color::FromBytes(90, 90, 95), teal},
      {"scenes/levels/Park1.scene", "CITY PARK", Color::FromBytes(140, 200, 250),
       Color::FromBytes(90, 160, 70), amber},
      {"scenes/levels/Beach1.scene", "THE BEACH", Color::FromBytes(120, 200, 255),
       Color::FromBytes(235, 215, 160), blue},
      {"scenes/levels/Office1.scene", "THE OFFICE", Color::FromBytes(200, 200, 190),
       Color::FromBytes(150, 120, 90), teal},
      {"scenes/bonus/Bonus1.scene", "BONUS", Color::FromBytes(60, 40, 90),
       Color::FromBytes(70, 60, 110), amber, true},
      {"scenes/bonus/Bonus2.scene", "BONUS", Color::FromBytes(20, 60, 80),
       Color::FromBytes(40, 90, 110), amber, true},
  };
}

void BuildEntry(engine::Scene& scene, const std::shared_ptr<const LevelingVariablesBase>& vars) {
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
  for (const LevelLook& look : Looks()) {
    list.Add(look.path, [look, variables, settings](engine::Scene& scene) {
      BuildLevelScene(scene, look, variables, settings);
    });
  }
  CheckPipeline(variables->LevelPipeline, list, error);
  if (!error.empty()) return std::nullopt;
  return list;
}

}  // namespace content
