/*
 * Draws the development buttons and turns a tap into a scene load. The level number is kept only
 * in the store: PREV, RESET and NEXT write it first and then load scene 0, MENU loads scene 0
 * without touching it, and RELOAD loads the active scene again.
 */
#include "levels/ReLoader.h"

#include "core/StoredNumber.h"
#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/ui/DebugGui.h"

void ReLoader::OnCreate() {
  ReLoader* first = Instance();
  if (first && first != this) {
    engine::Destroy(Object());
    return;
  }
  engine::Host::Current().Scenes().KeepAcrossLoads(Object());
}

void ReLoader::OnDebugGui() {
  // The doomed copy still gets the rest of its creation frame.
  if (Instance() != this) return;
  engine::DebugGui* gui = engine::DebugGui::Current();
  engine::Host& host = engine::Host::Current();
  const engine::Scene* active = host.Scenes().Active();
  // Scene 0 gets no buttons, nor does a frame without a debug GUI or an active scene.
  if (!gui || !engine::Environment::DevelopmentBuild() || !active || active->BuildIndex() == 0) {
    return;
  }
  engine::PersistentStore& store = host.Store();
  const int level = ReadLevelNumber(store);
  const int width = host.ScreenSize().x / 5;
  engine::GuiStyle style;
  style.fontSize = 32.f;
  // Top edge 104 pixels above the bottom of the screen, 96 pixels high.
  auto at = [width](int slot) {
    return engine::GuiRect{static_cast<float>(slot * width), 8.f, static_cast<float>(width), 96.f};
  };
  engine::LoadedScenes& scenes = host.Scenes();
  if (gui->Button(at(0), "PREV", style)) {
    // At level 0 the number stays, but scene 0 is still loaded.
    if (level > 0) store.SetInt(kLevelNumberKey, level - 1);
    scenes.Load(0);
  }
  if (gui->Button(at(1), "MENU", style)) scenes.Load(0);
  if (gui->Button(at(2), "RELOAD", style)) scenes.Load(active->BuildIndex());
  if (gui->Button(at(3), "RESET", style)) {
    // Clears the whole store, so the zero has to be written afterwards.
    store.DeleteAll();
    store.SetInt(kLevelNumberKey, 0);
    scenes.Load(0);
  }
  if (gui->Button(at(4), "NEXT", style)) {
    store.SetInt(kLevelNumberKey, ClampLevelNumber(level + 1));
    scenes.Load(0);
  }
}
