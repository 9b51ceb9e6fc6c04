// Draws and writes the due screenshots of a headless run (see the header).
#include "app/ScreenshotTaker.h"

#include <algorithm>

#include "engine/debug/DebugOverlay.h"
#include "engine/log/Log.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

namespace app {

ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests,
                                 const engine::Clock& clock, engine::OffscreenContext& context,
                                 engine::Renderer& renderer)
    : m_Requests(std::move(requests)), m_Clock(&clock), m_Context(&context), m_Renderer(&renderer) {
  // The cursor m_Next relies on ascending times, and the stable sort keeps requests for the same
  // time in the order they were given.
  std::stable_sort(m_Requests.begin(), m_Requests.end(),
                   [](const ScreenshotRequest& a, const ScreenshotRequest& b) {
                     return a.atSeconds < b.atSeconds;
                   });
}

// Defined here because the header only forward-declares ImGuiRenderer, and the unique_ptr needs
// the complete type to delete it.
ScreenshotTaker::~ScreenshotTaker() = default;

void ScreenshotTaker::DrawScene(const engine::LoadedScenes& scenes) {
  // Decided once per frame and kept for DrawOverlay, which must not write a picture whose scene
  // was not drawn. A stored error keeps this false for the rest of the run.
  m_Drawing = m_Error.empty() && m_Next < m_Requests.size() &&
              engine::ToMicroseconds(m_Requests[m_Next].atSeconds) <= m_Clock->UnscaledTimeUs();
  if (!m_Drawing) return;
  m_Context->Bind();
  m_Renderer->RenderScene(scenes, m_Context->Size());
}

void ScreenshotTaker::DrawOverlay(std::span<const engine::GuiDrawItem> items,
                                  const engine::DebugOverlay& panels) {
  if (!m_Drawing) return;
  m_Drawing = false;
  if (!items.empty()) m_Renderer->RenderOverlay(items, m_Context->Size());
  // The renderer is made once and kept; a failed attempt is remembered so that later shots do not
  // try again.
  if (panels.DrawData() && !m_OverlayRenderer && !m_OverlayRendererFailed) {
    m_OverlayRenderer = engine::ImGuiRenderer::Create();
    m_OverlayRendererFailed = !m_OverlayRenderer;  // logged; the shots go on without it
  }
  if (m_OverlayRenderer) m_OverlayRenderer->Render(panels, m_Context->Size());
  const engine::Microseconds now = m_Clock->UnscaledTimeUs();
  // One picture serves every due request: with times 1.0, 1.01 and 2.0 and a clock at 1.02 s, the
  // first two files are written and the third waits.
  while (m_Next < m_Requests.size() &&
         engine::ToMicroseconds(m_Requests[m_Next].atSeconds) <= now) {
    const ScreenshotRequest& shot = m_Requests[m_Next++];
    if (!m_Renderer->CapturePng(shot.file, m_Context->Size())) {
      m_Error = "--screenshot " + shot.file.string() + ": the file could not be written";
      return;
    }
  }
}

void ScreenshotTaker::WarnUnreached() const {
  // After a failed write the error already gives the reason the run stopped, so the remaining
  // requests are not listed.
  if (m_Next >= m_Requests.size() || !m_Error.empty()) return;
  std::string files;
  for (std::size_t i = m_Next; i < m_Requests.size(); ++i)
    files += (files.empty() ? "" : ", ") + m_Requests[i].file.string();
  engine::Log::Warning("the run ended before the time of --screenshot " + files + " (not written)");
}

}  // namespace app
