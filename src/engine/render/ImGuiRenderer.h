// Draws the debug overlay's ImGui panels over whatever the bound framebuffer holds, with OpenGL
// 3.3 core or GLES 3.0: one shader, the font atlas as a one-channel texture, one vertex and one
// index buffer reused frame to frame, and a scissor rectangle per draw command.
//
// Needs a current GL context from Create() to destruction, like Renderer. Draw it after the frame
// (the scene and the DebugGui's items), so the panels are on top.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

namespace engine {

class DebugOverlay;

class ImGuiRenderer {
 public:
  // Null, with one error line, when the shader fails.
  static std::unique_ptr<ImGuiRenderer> Create();
  ~ImGuiRenderer();
  ImGuiRenderer(const ImGuiRenderer&) = delete;
  ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

  // The panels of the overlay's last pass into the bottom-left `size` pixels; nothing when it
  // drew none (hidden, or not a development build). The font atlas is uploaded on first use
  // and again whenever the overlay's changes.
  void Render(const DebugOverlay& overlay, glm::ivec2 size);

 private:
  struct State;
  explicit ImGuiRenderer(std::unique_ptr<State> state);
  std::unique_ptr<State> m_State;
};

}  // namespace engine
