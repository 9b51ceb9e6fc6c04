#include "app/demo/BuiltInScenes.h"

#include <string>

#include "app/demo/DemoLevelDriver.h"
#include "app/demo/PlaygroundOpener.h"
#include "app/demo/RunCounter.h"
#include "app/demo/Spinner.h"
#include "core/GlobalStateManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace demo {
namespace {

constexpr const char* kEntryPath = "scenes/demo/Entry.scene";
constexpr const char* kPlaygroundPath = "scenes/demo/Playground.scene";
// Enough objects that a headless run steps something, few enough to stay instant under asan.
constexpr int kSpinnerCount = 48;

void BuildEntry(engine::Scene& scene) {
  engine::SceneObject& opener = scene.CreateObject("Entry");
  opener.AddComponent<PlaygroundOpener>(kPlaygroundPath);
  engine::SceneObject& logo = scene.CreateObject("Logo");
  logo.AddComponent<Spinner>(glm::vec3{0.f, 45.f, 0.f});
}

void BuildPlayground(engine::Scene& scene) {
  engine::SceneObject& manager = scene.CreateObject("GlobalStateManager");
  manager.AddComponent<GlobalStateManager>();
  manager.AddComponent<DemoLevelDriver>();
  scene.CreateObject("RunCounter").AddComponent<RunCounter>();

  engine::SceneObject& crates = scene.CreateObject("Crates");
  for (int i = 0; i < kSpinnerCount; ++i) {
    std::string name = i < 10 ? "Crate_0" : "Crate_";
    name += std::to_string(i);
    engine::SceneObject& crate = scene.CreateObject(std::move(name), &crates);
    // A 8 x 6 grid, 2 m apart, each turning at its own rate so no two poses match.
    crate.GetTransform().SetLocalPosition(
        {2.f * static_cast<float>(i % 8), 0.f, 2.f * static_cast<float>(i / 8)});
    crate.AddComponent<Spinner>(glm::vec3{0.f, 10.f + 5.f * static_cast<float>(i), 0.f});
  }
}

}  // namespace

engine::BuildList BuiltInScenes() {
  engine::BuildList list;
  list.Add(kEntryPath, BuildEntry);
  list.Add(kPlaygroundPath, BuildPlayground);
  return list;
}

}  // namespace demo
