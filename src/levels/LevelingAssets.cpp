/*
 * Builds the leveling variables from a JSON asset and the pipeline file it names. Small readers
 * turn nodes into scenes, colours and content steps; a value they reject is marked with Fail and
 * reading goes on, so one load can report several mistakes. LoadLevelingVariables gathers the
 * errors of both files and hands out the object only if there are none.
 */
#include "levels/LevelingAssets.h"

#include <vector>

#include "engine/assets/JsonText.h"

namespace {

std::vector<SceneReference> ReadScenes(const engine::AssetNode& node) {
  std::vector<SceneReference> scenes;
  for (const engine::AssetNode& element : node.Elements()) {
    std::string path = element.AsString();
    if (path.empty()) {
      element.Fail("expected a scene path");
      continue;
    }
    scenes.push_back({std::move(path)});
  }
  return scenes;
}

engine::Color ReadColor(const engine::AssetNode& node) {
  const std::vector<engine::AssetNode> c = node.Elements();
  if (c.size() != 3 && c.size() != 4) {
    node.Fail("expected a colour [r, g, b] or [r, g, b, a] with channels 0 to 1");
    // Only a filler so that reading can continue; the failure just noted keeps the loaded object
    // from being returned.
    return engine::Color::Clear();
  }
  // Alpha is optional: [1, 0, 0] reads as fully opaque red.
  return {c[0].AsFloat(0), c[1].AsFloat(0), c[2].AsFloat(0), c.size() == 4 ? c[3].AsFloat(1) : 1.f};
}

// Reads one content step of any value type; `readValue` turns each ContentArray element into a T.
// An absent mode counts as ORDERED or LOOP, while a misspelt one is an error rather than a silent
// default.
template <class T, class ReadValue>
LevelingContent<T> ReadStep(const engine::AssetNode& node, ReadValue readValue) {
  node.OnlyFields({"ContentName", "LowerStepLevel", "AccessMode", "OrderingMode", "ContentArray"});
  LevelingContent<T> step;
  step.ContentName = node["ContentName"].AsString();
  step.LowerStepLevel = node["LowerStepLevel"].AsInt(0);
  const std::string access = node["AccessMode"].AsString("ORDERED");
  if (access == "RANDOM") {
    step.AccessMode = AccessMode::RANDOM;
  } else if (access != "ORDERED") {
    node["AccessMode"].Fail("expected RANDOM or ORDERED");
  }
  const std::string ordering = node["OrderingMode"].AsString("LOOP");
  if (ordering == "KEEP_LAST_VALUE") {
    step.OrderingMode = OrderingMode::KEEP_LAST_VALUE;
  } else if (ordering != "LOOP") {
    node["OrderingMode"].Fail("expected LOOP or KEEP_LAST_VALUE");
  }
  for (const engine::AssetNode& v : node["ContentArray"].Required().Elements()) {
    step.ContentArray.push_back(readValue(v));
  }
  return step;
}

// A file named by an asset stays in the assets folder: no absolute path, no drive or root, no "..".
bool IsInsideAssets(const std::string& file) {
  const std::filesystem::path path(file);
  // True for a leading slash and, on Windows, also for a drive without a slash such as "C:x",
  // which is_absolute would let through.
  if (path.has_root_path()) return false;
  // Compared part by part, so "a..b/c.json" is accepted while "a/../c.json" is refused.
  for (const std::filesystem::path& part : path) {
    if (part == "..") return false;
  }
  for (const char c : file) {
    // Without the cast, bytes of non-ASCII names would be negative where char is signed, and would
    // be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

LevelPipelineScriptable ReadLevelPipeline(const engine::AssetNode& node) {
  node.OnlyFields({"ReloadSameScene", "TutorialScenes", "LoopingScenes", "BonusScenes",
                   "BonusSceneOccurenceStep"});
  LevelPipelineScriptable pipeline;
  pipeline.ReloadSameScene = node["ReloadSameScene"].AsBool(pipeline.ReloadSameScene);
  pipeline.TutorialScenes = ReadScenes(node["TutorialScenes"]);
  pipeline.LoopingScenes = ReadScenes(node["LoopingScenes"]);
  pipeline.BonusScenes = ReadScenes(node["BonusScenes"]);
  pipeline.BonusSceneOccurenceStep =
      node["BonusSceneOccurenceStep"].AsInt(pipeline.BonusSceneOccurenceStep);
  if (pipeline.BonusSceneOccurenceStep < 1) {
    node["BonusSceneOccurenceStep"].Fail("must be 1 or more");
  }
  // The looping list may be empty only when one scene is reloaded, because no level is then mapped
  // to a scene path.
  if (!pipeline.ReloadSameScene && pipeline.LoopingScenes.empty()) {
    node["LoopingScenes"].Fail("needs at least one scene: levels past the tutorial loop over it");
  }
  return pipeline;
}

std::shared_ptr<DemoLevelingVariables> LoadLevelingVariables(
    const std::filesystem::path& assetsFolder, const std::string& file, std::string& error) {
  engine::AssetFile asset(assetsFolder / file, "assets/" + file);
  auto variables = std::make_shared<DemoLevelingVariables>();
  // Kept outside the block below because the pipeline's AssetFile, which holds its errors, is gone
  // by the time the two texts are joined.
  std::string pipelineErrors;
  if (asset.Parsed()) {
    engine::AssetNode root = asset.Root();
    root.OnlyFields({"TargetFrameRate", "LevelPipeline", "WelcomeMessages", "PlayerColors"});
    variables->TargetFrameRate = root["TargetFrameRate"].AsInt(variables->TargetFrameRate);
    if (variables->TargetFrameRate < 1 || variables->TargetFrameRate > 1000) {
      root["TargetFrameRate"].Fail("must be between 1 and 1000 frames per second");
    }
    const std::string pipelineFile = root["LevelPipeline"].Required().AsString();
    // The name is checked before it is joined to the assets folder, since joining a rooted path
    // would replace that folder altogether.
    if (!pipelineFile.empty() && !IsInsideAssets(pipelineFile)) {
      root["LevelPipeline"].Fail("\"" + engine::Printable(pipelineFile) +
                                 "\" must be a relative path inside the assets folder");
    } else if (!pipelineFile.empty()) {
      variables->LevelPipelineFile = pipelineFile;
      engine::AssetFile pipeline(assetsFolder / pipelineFile, "assets/" + pipelineFile);
      if (pipeline.Parsed()) variables->LevelPipeline = ReadLevelPipeline(pipeline.Root());
      pipelineErrors = pipeline.Errors().Text();
    }
    // The whole section may be left out, but once present it must have a ContentArray; calling
    // ReadStep without this test would demand one from files that have no messages.
    if (!root["WelcomeMessages"].IsMissing()) {
      variables->WelcomeMessages = ReadStep<std::string>(
          root["WelcomeMessages"], [](const engine::AssetNode& v) { return v.AsString(); });
    }
    for (const engine::AssetNode& step : root["PlayerColors"].Elements()) {
      variables->PlayerColors.push_back(ReadStep<engine::Color>(step, ReadColor));
    }
  }
  error = asset.Errors().Text();
  // The asset's own errors come first, then the pipeline's, with a line break only when both have
  // some.
  if (!pipelineErrors.empty()) error += (error.empty() ? "" : "\n") + pipelineErrors;
  // An error in either file gives null, so a caller never receives half-read variables.
  return error.empty() ? variables : nullptr;
}
