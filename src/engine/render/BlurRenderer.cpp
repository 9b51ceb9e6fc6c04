// The blur's three passes (downsample, vertical, horizontal) and the targets they ping-pong
// between. The first pass's shader with a zero step is a plain bilinear copy, which draws the
// result back over the screen.
#include "engine/render/BlurRenderer.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Blur.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// One triangle that covers the screen, uv 0..1 over the visible part.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Four bilinear taps half a source texel (uStep) around the centre: a 2 x 2 box that keeps a
// thin line from flickering in and out as it moves. uStep 0 makes it a copy.
constexpr const char* kDownsampleFragment = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = 0.25 * (texture(uSource, vUv + vec2(-uStep.x, -uStep.y)) +
                      texture(uSource, vUv + vec2(uStep.x, -uStep.y)) +
                      texture(uSource, vUv + vec2(-uStep.x, uStep.y)) +
                      texture(uSource, vUv + vec2(uStep.x, uStep.y)));
}
)";

// 7 taps along kAxis (prefixed per pass), uStep uv apart, binomial weights 1 6 15 20 15 6 1 / 64:
// a Gaussian of sigma about 1.2 taps that sums to exactly 1, so flat areas keep their colour.
constexpr const char* kBlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 fragColor;
const float kWeights[4] = float[4](20.0 / 64.0, 15.0 / 64.0, 6.0 / 64.0, 1.0 / 64.0);
void main() {
  vec4 sum = texture(uSource, vUv) * kWeights[0];
  for (int i = 1; i < 4; ++i) {
    vec2 offset = uStep * kAxis * float(i);
    sum += (texture(uSource, vUv + offset) + texture(uSource, vUv - offset)) * kWeights[i];
  }
  fragColor = sum;
}
)";

GLuint Link(const char* fragmentPrefix, const char* fragment, bool es, std::string& error) {
  const GLuint program = BuildProgram(kFullScreenVertex, fragmentPrefix, fragment, {}, es, error);
  if (!program) return 0;
  gl::UseProgram(program);
  gl::Uniform1i(gl::GetUniformLocation(program, "uSource"), 0);
  return program;
}

// (Re)allocates a colour texture's storage; the sampling state is set once in Create.
void ColorStorage(GLuint texture, glm::ivec2 size) {
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace

std::unique_ptr<BlurRenderer> BlurRenderer::Create(bool es) {
  if (!gl::FramebufferTexture2D || !gl::CreateShader) {
    Log::Error("Blur: OpenGL is not loaded (frames stay sharp)");
    return nullptr;
  }
  std::unique_ptr<BlurRenderer> b(new BlurRenderer());
  std::string error;
  b->m_Downsample = Link("", kDownsampleFragment, es, error);
  if (b->m_Downsample) {
    b->m_Vertical = Link("const vec2 kAxis = vec2(0.0, 1.0);\n", kBlurFragment, es, error);
  }
  if (b->m_Vertical) {
    b->m_Horizontal = Link("const vec2 kAxis = vec2(1.0, 0.0);\n", kBlurFragment, es, error);
  }
  if (!b->m_Horizontal) {
    Log::Error("Blur: a shader failed (frames stay sharp): " + error);
    return nullptr;
  }
  gl::UseProgram(0);
  b->m_DownsampleStep = gl::GetUniformLocation(b->m_Downsample, "uStep");
  b->m_VerticalStep = gl::GetUniformLocation(b->m_Vertical, "uStep");
  b->m_HorizontalStep = gl::GetUniformLocation(b->m_Horizontal, "uStep");
  gl::GenVertexArrays(1, &b->m_EmptyVao);
  gl::GenRenderbuffers(1, &b->m_SceneDepth);
  for (Target* t : {&b->m_Scene, &b->m_Small[0], &b->m_Small[1]}) {
    gl::GenFramebuffers(1, &t->framebuffer);
    gl::GenTextures(1, &t->color);
    gl::BindTexture(GL_TEXTURE_2D, t->color);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  gl::BindTexture(GL_TEXTURE_2D, 0);
  if (const GLenum e = gl::GetError(); e != GL_NO_ERROR) {
    Log::Error("Blur: GL error " + std::to_string(e) + " while setting up (frames stay sharp)");
    return nullptr;
  }
  return b;
}

BlurRenderer::~BlurRenderer() {
  for (Target* t : {&m_Scene, &m_Small[0], &m_Small[1]}) {
    gl::DeleteFramebuffers(1, &t->framebuffer);
    gl::DeleteTextures(1, &t->color);
  }
  gl::DeleteRenderbuffers(1, &m_SceneDepth);
  gl::DeleteVertexArrays(1, &m_EmptyVao);
  gl::DeleteProgram(m_Downsample);
  gl::DeleteProgram(m_Vertical);
  gl::DeleteProgram(m_Horizontal);
}

bool BlurRenderer::Resize(glm::ivec2 size, int downsample) {
  m_Size = size;
  m_MadeDownsample = downsample;
  m_SmallSize = glm::max(glm::ivec2{size.x >> downsample, size.y >> downsample}, glm::ivec2{1});
  ColorStorage(m_Scene.color, size);
  ColorStorage(m_Small[0].color, m_SmallSize);
  ColorStorage(m_Small[1].color, m_SmallSize);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  gl::BindRenderbuffer(GL_RENDERBUFFER, m_SceneDepth);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
  bool complete = true;
  for (const Target* t : {&m_Scene, &m_Small[0], &m_Small[1]}) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
    if (t == &m_Scene) {
      gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  m_SceneDepth);
    }
    complete = complete && gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_Screen));
  m_Broken = !complete;
  return complete;
}

bool BlurRenderer::BeginScene(const Blur& blur, glm::ivec2 size) {
  const auto warnOnce = [this](const std::string& line) {
    if (!m_Warned) Log::Warning(line);
    m_Warned = true;
  };
  if (blur.blurShader != Blur::kDefaultShader) {
    warnOnce("Blur: no shader named \"" + blur.blurShader + "\" (drawn sharp)");
    return false;
  }
  if (size.x <= 0 || size.y <= 0) return false;
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &m_Screen);
  const int downsample = blur.ClampedDownsample();
  if (size != m_Size || downsample != m_MadeDownsample) {
    if (!Resize(size, downsample)) {
      warnOnce("Blur: its render targets are incomplete at " + std::to_string(size.x) + " x " +
               std::to_string(size.y) + " (drawn sharp)");
    }
  }
  if (m_Broken) return false;
  gl::BindFramebuffer(GL_FRAMEBUFFER, m_Scene.framebuffer);
  gl::Viewport(0, 0, size.x, size.y);
  return true;
}

void BlurRenderer::Pass(unsigned program, int stepUniform, glm::vec2 step, unsigned source,
                        unsigned targetFramebuffer, glm::ivec2 targetSize) const {
  gl::BindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
  gl::Viewport(0, 0, targetSize.x, targetSize.y);
  gl::UseProgram(program);
  gl::Uniform2fv(stepUniform, 1, &step.x);
  gl::BindTexture(GL_TEXTURE_2D, source);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

void BlurRenderer::EndScene(const Blur& blur) {
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(m_EmptyVao);
  const glm::vec2 sceneTexel = 1.f / glm::vec2(m_Size);
  const glm::vec2 smallTexel = 1.f / glm::vec2(m_SmallSize);
  Pass(m_Downsample, m_DownsampleStep, sceneTexel * 0.5f, m_Scene.color, m_Small[0].framebuffer,
       m_SmallSize);
  const float spread = std::max(blur.blurSpread, 0.f);
  for (int i = 0; i < blur.ClampedIterations(); ++i) {
    // Each step reaches further, so a few steps blur as much as many short ones would.
    const glm::vec2 step = smallTexel * (spread + static_cast<float>(i));
    Pass(m_Vertical, m_VerticalStep, step, m_Small[0].color, m_Small[1].framebuffer, m_SmallSize);
    Pass(m_Horizontal, m_HorizontalStep, step, m_Small[1].color, m_Small[0].framebuffer,
         m_SmallSize);
  }
  Pass(m_Downsample, m_DownsampleStep, glm::vec2{0.f}, m_Small[0].color,
       static_cast<unsigned>(m_Screen), m_Size);
  // The screen's own depth was never cleared this frame; nothing after reads it, but keep it sane.
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::BindTexture(GL_TEXTURE_2D, 0);
  gl::BindVertexArray(0);
  gl::Enable(GL_DEPTH_TEST);
}

}  // namespace engine
