// Draws a frame of the loaded scenes into the bound framebuffer with OpenGL 3.3 core (or GLES
// 3.0): the meshes lit and shadowed by one directional light, world sprites and particles, the
// UI, then the development overlay on top; and reads the frame back into a PNG.
//
// Needs a current GL context from Create() to destruction (destroy the renderer before the
// window or offscreen context). Steady-state frames allocate nothing: every list keeps its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class LoadedScenes;
struct GuiDrawItem;

class Renderer {
 public:
  // Null, with one error line, when the GL context lacks something or a shader fails.
  static std::unique_ptr<Renderer> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The scene part of a frame at `size` pixels: the shadow map, clear to the sky, meshes, world
  // sprites and particles, the UI.
  void RenderScene(const LoadedScenes& scenes, glm::ivec2 size);
  // The development overlay's buttons and labels, over whatever is drawn.
  void RenderOverlay(std::span<const GuiDrawItem> items, glm::ivec2 size);
  // Both, for callers that run the overlay pass before drawing.
  void Render(const LoadedScenes& scenes, glm::ivec2 size, std::span<const GuiDrawItem> overlay);

  // Draws sprites no frame has shown yet, for about `budgetUs` microseconds (at least one
  // sprite, none once all are drawn), so that the first screen to show a picture does not wait
  // for it to be drawn. For the time a frame has to spare; frames look the same either way.
  void DrawAhead(std::int64_t budgetUs);

  // The bound framebuffer's bottom-left `size` pixels as RGBA8 with straight alpha, the bottom
  // row first.
  void ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& out);
  // The same, written as a PNG (top row first, as viewers expect). A transparent sky stays
  // transparent. False, with one error line, when the file cannot be written.
  bool CapturePng(const std::filesystem::path& file, glm::ivec2 size);

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);
  std::unique_ptr<State> m_State;
};

}  // namespace engine
