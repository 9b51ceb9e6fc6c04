// Draws the 3D part of a frame blurred: the scene goes into an offscreen target, is scaled down,
// blurred by vertical then horizontal passes, and drawn back over the screen before the UI.
//
// Needs the renderer's GL context from Create() to destruction. Its targets are made once and
// re-made only when the screen size or the downsample changes; steady frames allocate nothing.
#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>

namespace engine {

class Blur;

class BlurRenderer {
 public:
  // Null, with one error line, when the context lacks something or a shader fails (the frame is
  // then drawn sharp).
  static std::unique_ptr<BlurRenderer> Create(bool es);
  ~BlurRenderer();
  BlurRenderer(const BlurRenderer&) = delete;
  BlurRenderer& operator=(const BlurRenderer&) = delete;

  // Binds the offscreen scene target at `size` pixels, remembering the framebuffer bound until now
  // (the screen). False, leaving the screen bound, when `blur` names a shader we do not have or
  // the targets cannot be made: draw the scene sharp then. One warning per renderer for either.
  bool BeginScene(const Blur& blur, glm::ivec2 size);
  // Blurs what was drawn since BeginScene and draws it over the whole screen (colour and alpha
  // replaced, the screen's depth cleared), leaving the screen bound with its full viewport.
  void EndScene(const Blur& blur);

 private:
  struct Target {
    unsigned framebuffer = 0;
    unsigned color = 0;  // RGBA8 texture, linear filtered, clamped
  };

  BlurRenderer() = default;
  bool Resize(glm::ivec2 size, int downsample);
  // One full-screen pass of `program` reading `source` into `target` at `targetSize`.
  void Pass(unsigned program, int stepUniform, glm::vec2 step, unsigned source,
            unsigned targetFramebuffer, glm::ivec2 targetSize) const;

  unsigned m_Downsample = 0, m_Vertical = 0, m_Horizontal = 0;  // the three passes' programs
  int m_DownsampleStep = -1, m_VerticalStep = -1, m_HorizontalStep = -1;
  unsigned m_EmptyVao = 0;  // the full-screen triangle comes from gl_VertexID; core GL wants a VAO
  Target m_Scene;
  unsigned m_SceneDepth = 0;
  std::array<Target, 2> m_Small;  // ping-pong pair at the downsampled size

  glm::ivec2 m_Size{0, 0};
  glm::ivec2 m_SmallSize{0, 0};
  int m_MadeDownsample = -1;
  bool m_Broken = false;  // the targets failed once; stay sharp rather than retry every frame
  bool m_Warned = false;
  int m_Screen = 0;  // the framebuffer to draw the result into
};

}  // namespace engine
