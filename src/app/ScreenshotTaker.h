// The --screenshot requests of a headless run, drawn at step 10 of the frame in which the run's
// unscaled clock reaches their time (one drawing however many are due) and written in time order.
// The debug overlay is in the picture: the DebugGui's buttons and labels, and the ImGui panels
// when they are shown.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "engine/host/FrameDrawer.h"

namespace engine {
class Clock;
class ImGuiRenderer;
class OffscreenContext;
class Renderer;
}  // namespace engine

namespace app {

class ScreenshotTaker : public engine::FrameDrawer {
 public:
  // The context and the renderer must outlive the taker's frames.
  ScreenshotTaker(std::vector<ScreenshotRequest> requests, const engine::Clock& clock,
                  engine::OffscreenContext& context, engine::Renderer& renderer);
  // Destroy it while the offscreen context is current: it may hold the overlay's GL objects.
  ~ScreenshotTaker() override;

  // Draws only in a frame at whose time a request is due.
  void DrawScene(const engine::LoadedScenes& scenes) override;
  // Draws the overlay over that frame and writes every due file. After a file could not be
  // written, Error() says which and nothing more is drawn; the run then stops.
  void DrawOverlay(std::span<const engine::GuiDrawItem> items,
                   const engine::DebugOverlay& panels) override;

  // One warning naming the requests the run ended before.
  void WarnUnreached() const;
  const std::string& Error() const { return m_Error; }

 private:
  std::vector<ScreenshotRequest> m_Requests;  // sorted by time, stable
  const engine::Clock* m_Clock;
  engine::OffscreenContext* m_Context;
  engine::Renderer* m_Renderer;
  std::size_t m_Next = 0;
  bool m_Drawing = false;  // this frame's scene was drawn for a due request
  std::string m_Error;
  // Made the first time a shot shows the overlay's panels.
  std::unique_ptr<engine::ImGuiRenderer> m_OverlayRenderer;
  bool m_OverlayRendererFailed = false;
};

}  // namespace app
