// The offscreen driver gives an EGL context with no display; we draw into our own framebuffer
// object so that the size is exactly what was asked (the hidden window's own surface may differ).
#include "engine/platform/OffscreenContext.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/platform/GlContextRequest.h"
#include "engine/render/GlApi.h"

namespace engine {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2 size) {
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  c->m_Size = size;
  const auto fail = [](const std::string& why) {
    Log::Error("No offscreen rendering: " + why);
    return std::unique_ptr<OffscreenContext>();
  };
  if (size.x < 1 || size.y < 1) return fail("the size must be at least 1 x 1 pixels");
  // Before the video subsystem starts: the driver is chosen then (once it is up, as after a
  // window, its driver stays: a hidden window and our own framebuffer work on any). Over any
  // SDL_VIDEODRIVER in the environment, and only for this start: a window made later in the
  // process must not land on the offscreen driver.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  std::string error;
  const bool started = platform_detail::InitVideo(error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) return fail(error);
  c->m_Window = SDL_CreateWindow("firstaid offscreen", 0, 0, size.x, size.y,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!c->m_Window) return fail(SDL_GetError());
  c->m_Context = platform_detail::CreateGlContext(c->m_Window, error);
  if (!c->m_Context) return fail(error);

  gl::GenFramebuffers(1, &c->m_Framebuffer);
  gl::GenRenderbuffers(1, &c->m_ColorBuffer);
  gl::GenRenderbuffers(1, &c->m_DepthBuffer);
  gl::BindRenderbuffer(GL_RENDERBUFFER, c->m_ColorBuffer);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  gl::BindRenderbuffer(GL_RENDERBUFFER, c->m_DepthBuffer);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl::BindFramebuffer(GL_FRAMEBUFFER, c->m_Framebuffer);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              c->m_ColorBuffer);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              c->m_DepthBuffer);
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    return fail("the framebuffer of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                " is incomplete");
  }
  c->Bind();
  return c;
}

OffscreenContext::~OffscreenContext() {
  if (m_Context) {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), m_Context);
    if (m_Framebuffer) gl::DeleteFramebuffers(1, &m_Framebuffer);
    if (m_ColorBuffer) gl::DeleteRenderbuffers(1, &m_ColorBuffer);
    if (m_DepthBuffer) gl::DeleteRenderbuffers(1, &m_DepthBuffer);
    SDL_GL_DeleteContext(m_Context);
  }
  if (m_Window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
}

void OffscreenContext::Bind() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), m_Context);
  gl::BindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
  gl::Viewport(0, 0, m_Size.x, m_Size.y);
}

}  // namespace engine
