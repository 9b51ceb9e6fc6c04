// Headless rendering: a hidden window on SDL's offscreen (EGL) driver, its GL context and a
// framebuffer object of a fixed size that the renderer draws into and captures from.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace engine {

class OffscreenContext {
 public:
  // Null, with one error line, when no context can be made (no EGL, no GPU driver): callers fall
  // back to not rendering, tests skip.
  static std::unique_ptr<OffscreenContext> Create(glm::ivec2 size);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  glm::ivec2 Size() const { return m_Size; }
  // Makes the context current and binds the framebuffer, ready to draw at Size().
  void Bind();

 private:
  OffscreenContext() = default;

  glm::ivec2 m_Size{0, 0};
  void* m_Window = nullptr;   // SDL_Window*
  void* m_Context = nullptr;  // SDL_GLContext
  unsigned m_Framebuffer = 0;
  unsigned m_ColorBuffer = 0;
  unsigned m_DepthBuffer = 0;
};

}  // namespace engine
