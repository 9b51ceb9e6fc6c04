#include "engine/host/Host.h"

#include "engine/assets/AssetsFolder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/host/FrameDrawer.h"
#include "engine/platform/SystemFolders.h"

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {
namespace {

Host* g_Current = nullptr;

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
  // Looked up once: the executable does not move while it runs.
  static const std::filesystem::path folder = FindAssetsFolder(ExecutableFolder());
  return folder;
}

Host::Host(HostOptions options)
    : m_Store(options.dataFolder ? std::make_unique<PersistentStore>(*options.dataFolder)
                                 : std::make_unique<PersistentStore>()),
      m_Services(options.dataFolder, options.assetsFolder),
      m_Calls(m_Clock),
      m_Routines(m_Clock),
      m_Tweens(m_Clock),
      m_Scenes(std::move(options.buildList)),
      m_Overlay(m_Scenes, *m_Store, m_DebugGui),
      m_ScreenSize(options.screenSize),
      m_Previous(g_Current) {
  g_Current = this;
  // Presses on the overlay's panels and buttons, and typing into its text boxes, skip the game.
  m_Input.SetOverlay(&m_Overlay);
  m_Scenes.OnComponentDestroying.Subscribe([this](Component& c) {
    m_Calls.Drop(c);
    m_Routines.Drop(c);
    m_Tweens.Drop(c);
    // Pose tweens target the object: drop them with the object's last components.
    if (c.Object().IsDestroyRequested()) m_Tweens.Drop(c.Object());
  });
  // Taps on colliders are found along the main camera's ray through the pointer.
  m_Physics.SetScreenRay([](glm::vec2 screenPoint) -> std::optional<Ray> {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
  });
  m_Scenes.OnSceneLoading.Subscribe([this](const BuildList::Entry&) {
    m_Store->Flush();
    m_Clock.MarkSceneLoaded();
    m_Physics.ResetWorld();  // a fresh world per scene: a scene then plays the same every time
  });
}

Host::~Host() {
  m_Scenes.UnloadAll();
  m_Store->Flush();
  if (g_Current == this) g_Current = m_Previous;
}

Host& Host::Current() {
  if (!g_Current) {
    Log::Error("No host is running");
    std::abort();
  }
  return *g_Current;
}

Host* Host::TryCurrent() {
  return g_Current;
}

bool Host::Start(int buildIndex) {
  return m_Scenes.LoadNow(buildIndex);
}

bool Host::Start(std::string_view pathOrName) {
  return m_Scenes.LoadNow(pathOrName);
}

void Host::StepFrame(Microseconds unscaledUs) {
  // 1. Input for this frame, and what it means for the UI (clicks land before any callback).
  m_Input.BeginFrame();
  m_Ui.Process(m_Input, m_Scenes, m_ScreenSize);
  m_Physics.CheckTaps(m_Input, m_Ui.PointerOverUi());
  // The remote configuration read at start-up becomes ready here, in frame 1.
  m_Services.BeginFrame();
  // 2. Clocks.
  const int physicsSteps = m_Clock.BeginFrame(unscaledUs);
  // 3. Fixed physics steps: per-step callbacks, then the simulation and its trigger callbacks.
  for (int i = 0; i < physicsSteps; ++i) {
    m_Clock.SetInPhysicsStep(true);
    m_Scenes.RunPhysicsStep();
    m_Physics.Step(m_Clock.FixedDeltaTime());
    m_Clock.SetInPhysicsStep(false);
  }
  // 4. and 5. Before-first-frame, then per-frame callbacks.
  m_Scenes.RunFirstFrame();
  m_Scenes.RunFrame();
  // 6. Calls scheduled by name that are due, then timed routines whose wait is over.
  m_Calls.RunDue(m_Clock);
  m_Routines.Tick(m_Clock);
  // 7. Tweens.
  m_Tweens.Update(m_Clock);
  // 8. After-all-per-frame callbacks.
  m_Scenes.RunAfterFrame();
  // 9. Cameras: the live virtual camera, blends and noise pose every camera with a brain.
  CameraBrain::UpdateAll(m_Scenes, m_Clock);
  // 10. Render, then the debug-GUI pass (headless too, so that scripted taps reach its buttons):
  // the DebugGui's buttons and labels and the overlay's ImGui panels, drawn over the frame right
  // after the pass.
  if (m_FrameDrawer) m_FrameDrawer->DrawScene(m_Scenes);
  m_DebugGui.BeginPass(m_Input);
  m_Overlay.BeginPass(m_Input, m_ScreenSize, m_Clock.UnscaledDeltaTime());
  m_Scenes.RunDebugGui();
  m_Overlay.EndPass();
  m_DebugGui.EndPass();
  if (m_FrameDrawer) m_FrameDrawer->DrawOverlay(m_DebugGui.DrawnItems(), m_Overlay);
  // 11. Destroy requests, then a requested scene load.
  m_Scenes.EndFrame();
  m_Store->Tick(m_Clock.UnscaledTime());
  OnFrameEnded.Notify();
}

void Host::SetFocused(bool focused) {
  if (m_Focused == focused) return;
  m_Focused = focused;
  if (!focused) m_Store->Flush();
  OnFocusChanged.Notify(focused);
}

void Host::EnterBackground() {
  if (m_Background) return;
  m_Background = true;
  m_Store->Flush();
  SetFocused(false);
  OnBackgroundChanged.Notify(true);
}

void Host::EnterForeground() {
  if (!m_Background) return;
  m_Background = false;
  OnBackgroundChanged.Notify(false);
}

void Host::LowMemory() {
  m_Store->Flush();
}

void Host::Quit() {
  if (m_Quit) return;
  m_Quit = true;
  m_Scenes.ApplicationQuit();
  m_Store->Flush();
}

}  // namespace engine
