// The host: owns the clocks, the input, the persistent store, the outside services, the scheduled
// calls and timed routines, the physics world and the loaded scenes, and runs one frame of them in
// a fixed order (StepFrame). The windowed player and the headless runner both drive it; tests make
// one per fixture.
//
// One host is current at a time (the last one made that is still alive); game code reaches the
// host's facilities through Host::Current() or the helpers at the bottom of this file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/debug/DebugOverlay.h"
#include "engine/event/Event.h"
#include "engine/host/Environment.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/schedule/RoutineRunner.h"
#include "engine/schedule/ScheduledCalls.h"
#include "engine/services/Services.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class FrameDrawer;

// The game's assets, found from the executable's folder (engine/assets/AssetsFolder.h); empty
// when they are in none of the places looked at.
std::filesystem::path DefaultAssetsFolder();

struct HostOptions {
  // Where saved progress lives; none keeps the store in memory only (tests), and the services
  // write nothing.
  std::optional<std::filesystem::path> dataFolder;
  BuildList buildList;
  // Screen size in pixels, width x height (portrait).
  glm::ivec2 screenSize{1080, 1920};
  // The shipped assets (the default remote configuration, ...). Last, so that the options can
  // still be written {dataFolder, buildList, screenSize}.
  std::filesystem::path assetsFolder = DefaultAssetsFolder();
};

class Host {
 public:
  explicit Host(HostOptions options = {});
  // Unloads every scene (with their destruction callbacks), then flushes the store.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Current();
  static Host* TryCurrent();

  Clock& Time() { return m_Clock; }
  InputState& Input() { return m_Input; }
  PersistentStore& Store() { return *m_Store; }
  engine::Services& Services() { return m_Services; }
  ScheduledCalls& Calls() { return m_Calls; }
  RoutineRunner& Routines() { return m_Routines; }
  engine::Tweens& Tweens() { return m_Tweens; }
  LoadedScenes& Scenes() { return m_Scenes; }
  // The physics world, ray casts and taps on colliders (remade whenever a scene load takes effect).
  engine::Physics& Physics() { return m_Physics; }
  // The UI's pointer dispatch (is the pointer over the UI?) and the development overlay.
  const UiEvents& Ui() const { return m_Ui; }
  DebugGui& Gui() { return m_DebugGui; }
  // The ImGui panels of a development build (hidden until toggled), drawn by the app.
  DebugOverlay& Overlay() { return m_Overlay; }

  glm::ivec2 ScreenSize() const { return m_ScreenSize; }
  void SetScreenSize(glm::ivec2 size) { m_ScreenSize = size; }

  // Loads the first scene before the first frame (build index or path).
  bool Start(int buildIndex);
  bool Start(std::string_view pathOrName);

  // One frame that lasted `unscaledUs` of real (or simulated) time.
  void StepFrame(Microseconds unscaledUs);

  // Draws the frame at step 10 from now on; null (the default) draws nothing. Not owned: it must
  // outlive the frames it draws, or be set back to null first.
  void SetFrameDrawer(FrameDrawer* drawer) { m_FrameDrawer = drawer; }

  // The window lost or regained focus: saved progress is flushed when it goes, then
  // OnFocusChanged is raised (the game pauses on it).
  void SetFocused(bool focused);
  bool Focused() const { return m_Focused; }
  Event<bool> OnFocusChanged;

  // The app's life on a phone (on a desktop these rarely come):
  //   background   saved progress flushed, focus lost (the game pauses), OnBackgroundChanged(true):
  //                the player stops stepping, drawing and sounding until the foreground
  //   foreground   OnBackgroundChanged(false): frames, drawing and sound go on from where they were
  //   low memory   saved progress flushed (the system may end the app without a word next)
  //   terminating  Quit(): the last moment to save
  // Entering a state it is already in does nothing, so "will" and "did" events may both come.
  void EnterBackground();
  void EnterForeground();
  bool InBackground() const { return m_Background; }
  Event<bool> OnBackgroundChanged;
  void LowMemory();

  // Application quit: every component hears it, then the store is flushed. Once only.
  void Quit();
  bool HasQuit() const { return m_Quit; }

  // Raised at the end of every frame, after destruction and scene loads (the runner checks its
  // stop conditions here).
  Event<> OnFrameEnded;

 private:
  // Declaration order is teardown order in reverse: scenes go first, while the calls, routines,
  // tweens and the store they may use in their destruction callbacks still exist.
  std::unique_ptr<PersistentStore> m_Store;
  engine::Services m_Services;
  Clock m_Clock;
  InputState m_Input;
  ScheduledCalls m_Calls;
  RoutineRunner m_Routines;
  engine::Tweens m_Tweens;
  UiEvents m_Ui;
  DebugGui m_DebugGui;
  engine::Physics m_Physics;  // outlives the scenes, whose bodies leave it as they go
  LoadedScenes m_Scenes;
  DebugOverlay m_Overlay;  // looks at the scenes and the store: goes before them
  glm::ivec2 m_ScreenSize;
  FrameDrawer* m_FrameDrawer = nullptr;
  bool m_Focused = true;
  bool m_Background = false;
  bool m_Quit = false;
  Host* m_Previous;
};

// Shortcuts to the current host's facilities, for game code.
inline const Clock& Time() {
  return Host::Current().Time();
}
inline PersistentStore& Store() {
  return Host::Current().Store();
}
inline const InputState& Input() {
  return Host::Current().Input();
}
// A development key (a tester's shortcut: end a step, show the end card, ...) went down this
// frame. Always false outside a development build, so that no player can ever press one. Every
// such shortcut asks here.
inline bool DevelopmentKeyDown(std::string_view key) {
  return Environment::DevelopmentBuild() && Host::Current().Input().KeyDownThisFrame(key);
}

// A call scheduled by name on the owner's behalf, in scaled seconds (see ScheduledCalls).
inline void Schedule(const Component& owner, std::string_view name, double delaySeconds,
                     std::function<void()> call) {
  Host::Current().Calls().Schedule(owner, name, delaySeconds, std::move(call));
}
inline void CancelScheduled(const Component& owner, std::string_view name) {
  Host::Current().Calls().Cancel(owner, name);
}
inline bool IsScheduled(const Component& owner, std::string_view name) {
  return Host::Current().Calls().IsScheduled(owner, name);
}
// Runs a timed routine owned by `owner` to its first wait (see RoutineRunner).
inline RoutineId StartRoutine(const Component& owner, Routine routine) {
  return Host::Current().Routines().Start(owner, std::move(routine));
}

}  // namespace engine
