// ImGui's draw lists as indexed triangles, a command at a time, each clipped by its scissor.
#include "engine/render/ImGuiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <imgui.h>

#include "engine/debug/DebugOverlay.h"
#include "engine/log/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// GLES 3.0 has no base-vertex draws: every list is uploaded whole and drawn from index offsets,
// which 16-bit indices address within one list.
static_assert(sizeof(ImDrawIdx) == 2, "the overlay draws 16-bit indices");

constexpr const char* kVertex = R"(
uniform vec2 uDisplay;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  // ImGui's points count y down from the top of the display, which starts at 0, 0 (one
  // viewport, no docking).
  vec2 ndc = aPosition / uDisplay * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The atlas holds coverage only; ImGui's white pixel is full coverage, so shapes and glyphs share
// the one texture.
constexpr const char* kFragment = R"(
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
}
)";

}  // namespace

struct ImGuiRenderer::State {
  GLuint program = 0;
  GLint display = -1;
  GLint font = -1;
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizeiptr vboBytes = 0;  // what the buffers hold room for; they grow, never shrink
  GLsizeiptr iboBytes = 0;
  GLuint fontTexture = 0;
  std::uint64_t fontsVersion = 0;  // of the atlas in fontTexture; 0: none yet

  ~State() {
    if (fontTexture) gl::DeleteTextures(1, &fontTexture);
    if (ibo) gl::DeleteBuffers(1, &ibo);
    if (vbo) gl::DeleteBuffers(1, &vbo);
    if (vao) gl::DeleteVertexArrays(1, &vao);
    if (program) gl::DeleteProgram(program);
  }

  void UploadFonts(const DebugOverlay& overlay);
  // Orphans and regrows a buffer when `bytes` do not fit, else overwrites its start.
  static void Upload(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes, const void* data);
};

std::unique_ptr<ImGuiRenderer> ImGuiRenderer::Create() {
  auto state = std::make_unique<State>();
  std::string error;
  const char* const attributes[] = {"aPosition", "aUv", "aColor"};
  state->program = BuildProgram(kVertex, "", kFragment, attributes, gl::IsEs(), error);
  if (!state->program) {
    Log::Error("The debug overlay's shader failed: " + error);
    return nullptr;
  }
  state->display = gl::GetUniformLocation(state->program, "uDisplay");
  state->font = gl::GetUniformLocation(state->program, "uFont");

  gl::GenVertexArrays(1, &state->vao);
  gl::GenBuffers(1, &state->vbo);
  gl::GenBuffers(1, &state->ibo);
  gl::BindVertexArray(state->vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, state->vbo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->ibo);  // part of the vertex array's state
  constexpr GLsizei kStride = sizeof(ImDrawVert);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
  gl::EnableVertexAttribArray(2);  // RGBA bytes
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
  gl::BindVertexArray(0);
  return std::unique_ptr<ImGuiRenderer>(new ImGuiRenderer(std::move(state)));
}

ImGuiRenderer::ImGuiRenderer(std::unique_ptr<State> state) : m_State(std::move(state)) {}
ImGuiRenderer::~ImGuiRenderer() = default;

void ImGuiRenderer::State::UploadFonts(const DebugOverlay& overlay) {
  ImFontAtlas* atlas = overlay.Fonts();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas->GetTexDataAsAlpha8(&pixels, &width, &height);
  if (!fontTexture) gl::GenTextures(1, &fontTexture);
  gl::BindTexture(GL_TEXTURE_2D, fontTexture);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  fontsVersion = overlay.FontsVersion();
}

void ImGuiRenderer::State::Upload(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes,
                                  const void* data) {
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    gl::BufferData(target, capacity, nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(target, 0, bytes, data);
}

void ImGuiRenderer::Render(const DebugOverlay& overlay, glm::ivec2 size) {
  const ImDrawData* data = overlay.DrawData();
  if (!data || data->CmdListsCount == 0 || size.x <= 0 || size.y <= 0) return;
  if (data->DisplaySize.x <= 0.f || data->DisplaySize.y <= 0.f) return;
  State& s = *m_State;
  if (s.fontsVersion != overlay.FontsVersion()) s.UploadFonts(overlay);

  gl::Viewport(0, 0, size.x, size.y);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // As the rest of the frame: straight-alpha colour, the destination alpha gathering coverage.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::Enable(GL_SCISSOR_TEST);
  gl::UseProgram(s.program);
  const GLfloat display[2] = {data->DisplaySize.x, data->DisplaySize.y};
  gl::Uniform2fv(s.display, 1, display);
  gl::ActiveTexture(GL_TEXTURE0);
  // The panels draw no images of their own: every command samples the font atlas.
  gl::BindTexture(GL_TEXTURE_2D, s.fontTexture);
  gl::Uniform1i(s.font, 0);
  gl::BindVertexArray(s.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);

  // Points to pixels, should the framebuffer differ from the display the panels were laid out on.
  const ImVec2 scale(static_cast<float>(size.x) / data->DisplaySize.x,
                     static_cast<float>(size.y) / data->DisplaySize.y);
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    State::Upload(GL_ARRAY_BUFFER, s.vboBytes,
                  static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                  list->VtxBuffer.Data);
    State::Upload(GL_ELEMENT_ARRAY_BUFFER, s.iboBytes,
                  static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                  list->IdxBuffer.Data);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;  // the panels install none
      // The clip rectangle in display points, y down, to a scissor box in pixels, y up.
      const float x0 = std::max(0.f, (cmd.ClipRect.x - data->DisplayPos.x) * scale.x);
      const float y0 = std::max(0.f, (cmd.ClipRect.y - data->DisplayPos.y) * scale.y);
      const float x1 =
          std::min(static_cast<float>(size.x), (cmd.ClipRect.z - data->DisplayPos.x) * scale.x);
      const float y1 =
          std::min(static_cast<float>(size.y), (cmd.ClipRect.w - data->DisplayPos.y) * scale.y);
      if (x1 <= x0 || y1 <= y0) continue;
      gl::Scissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(size.y) - y1),
                  static_cast<GLsizei>(std::ceil(x1 - x0)),
                  static_cast<GLsizei>(std::ceil(y1 - y0)));
      gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_SCISSOR_TEST);  // a scissor left on would clip the next frame's clear
  gl::Enable(GL_DEPTH_TEST);
}

}  // namespace engine
