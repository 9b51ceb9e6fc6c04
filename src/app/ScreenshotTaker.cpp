// Draws and writes the due screenshots of a headless run (see the header).
#include "app/ScreenshotTaker.h"

#include <algorithm>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Renderer.h"

namespace app {

ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests)
    : m_Requests(std::move(requests)) {
  std::stable_sort(m_Requests.begin(), m_Requests.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) {
                     return a.atSeconds < b.atSeconds;
                   });
}

ScreenshotTaker::~ScreenshotTaker() = default;

bool ScreenshotTaker::TakeDue(engine::Host& host, engine::OffscreenContext& context,
                              engine::Renderer& renderer) {
  const engine::Microseconds now = host.Time().UnscaledTimeUs();
  bool drawn = false;
  while (m_Next < m_Requests.size() &&
         engine::ToMicroseconds(m_Requests[m_Next].atSeconds) <= now) {
    if (!drawn) {
      context.Bind();
      renderer.Render(host.Scenes(), context.Size(), host.Gui().DrawnItems());
      if (host.Overlay().DrawData() && !m_OverlayRenderer && !m_OverlayRendererFailed) {
        m_OverlayRenderer = engine::ImGuiRenderer::Create();
        m_OverlayRendererFailed = !m_OverlayRenderer;  // logged; the shots go on without it
      }
      if (m_OverlayRenderer) m_OverlayRenderer->Render(host.Overlay(), context.Size());
      drawn = true;
    }
    const ScreenshotRequest& shot = m_Requests[m_Next++];
    if (!renderer.CapturePng(shot.file, context.Size())) {
      m_Error = "--screenshot " + shot.file.string() + ": the file could not be written";
      return false;
    }
  }
  return true;
}

void ScreenshotTaker::WarnUnreached() const {
  if (m_Next >= m_Requests.size() || !m_Error.empty()) return;
  std::string files;
  for (std::size_t i = m_Next; i < m_Requests.size(); ++i)
    files += (files.empty() ? "" : ", ") + m_Requests[i].file.string();
  engine::Log::Warning("the run ended before the time of --screenshot " + files + " (not written)");
}

}  // namespace app
