// What draws the game at step 10 of the host's frame (see Host::StepFrame): the window's player
// every frame, the headless runner only when a screenshot is due. The host knows only this; the
// renderer and the surface it draws on stay the app's.
#pragma once

#include <span>

namespace engine {

class DebugOverlay;
class LoadedScenes;
struct GuiDrawItem;

class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;

  // The scenes as this frame left them: cameras posed, destroy requests not yet carried out.
  // Called before the debug-GUI pass.
  virtual void DrawScene(const LoadedScenes& scenes) = 0;
  // What that pass drew, over the scene: the DebugGui's buttons and labels, then the overlay's
  // ImGui panels (whose draw data is null when they were not built). Called right after the pass.
  virtual void DrawOverlay(std::span<const GuiDrawItem> items, const DebugOverlay& panels) = 0;
};

}  // namespace engine
