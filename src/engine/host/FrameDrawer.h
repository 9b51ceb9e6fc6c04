// What draws the game at step 10 of the host's frame (see Host::StepFrame): the window's player
// every frame, the headless runner only when a screenshot is due. The host knows only this; the
// renderer and the surface it draws on stay the app's.
#pragma once

#include <span>

namespace engine {

class LoadedScenes;
struct GuiDrawItem;

class FrameDrawer {
 public:
  virtual ~FrameDrawer() = default;

  // The scenes as this frame left them: cameras posed, destroy requests not yet carried out.
  // Called before the debug-GUI pass.
  virtual void DrawScene(const LoadedScenes& scenes) = 0;
  // The overlay that pass drew, over the scene; called right after the pass.
  virtual void DrawOverlay(std::span<const GuiDrawItem> items) = 0;
};

}  // namespace engine
