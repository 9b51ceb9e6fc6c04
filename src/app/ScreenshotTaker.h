// The --screenshot requests of a headless run: after each frame, every request whose time the
// run's unscaled clock has reached is drawn offscreen (one draw per frame however many are due)
// and written, in time order. The debug overlay's panels are in the picture when they are shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.h"

namespace engine {
class Host;
class ImGuiRenderer;
class OffscreenContext;
class Renderer;
}  // namespace engine

namespace app {

class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);
  // Destroy it while the offscreen context is current: it may hold the overlay's GL objects.
  ~ScreenshotTaker();

  // False when a file could not be written (Error() says which); the run then stops.
  bool TakeDue(engine::Host& host, engine::OffscreenContext& context, engine::Renderer& renderer);
  // One warning naming the requests the run ended before.
  void WarnUnreached() const;
  const std::string& Error() const { return m_Error; }

 private:
  std::vector<ScreenshotRequest> m_Requests;  // sorted by time, stable
  std::size_t m_Next = 0;
  std::string m_Error;
  // Made the first time a shot shows the overlay's panels.
  std::unique_ptr<engine::ImGuiRenderer> m_OverlayRenderer;
  bool m_OverlayRendererFailed = false;
};

}  // namespace app
