// The debug overlay of a development build: Dear ImGui panels (the scene hierarchy and the store)
// over the game, fed from our InputState, built in the host's debug-GUI pass and drawn last by
// ImGuiRenderer; shown and hidden with F1, the backquote key or a small DebugGui button. Hidden by
// default, so screenshots and play stay clean; while hidden, or outside a development build, no
// ImGui code runs (the ImGui context is made the first time it is shown).
//
//   frame step       what the overlay does
//   1  input         InputState asks it about presses and keys (IInputOverlay): a press on one
//                    of last frame's panels or DebugGui buttons, and typing while one of its text
//                    boxes has the keyboard, never reach the game
//   10 debug GUI     BeginPass: the toggle keys, then ImGui's frame from the pointer, wheel, keys
//                    and text; the components' OnDebugGui (which may use ImGui too); EndPass: the
//                    toggle button, the panels, ImGui's draw data
//   10 after it      the app's FrameDrawer draws the draw data over the frame (ImGuiRenderer)
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/debug/SceneHierarchyPanel.h"
#include "engine/debug/StorePanel.h"
#include "engine/input/InputState.h"
#include "engine/ui/DebugGui.h"

struct ImDrawData;
struct ImFontAtlas;
struct ImGuiContext;

namespace engine {

class LoadedScenes;
class PersistentStore;

class DebugOverlay final : public IInputOverlay {
 public:
  static constexpr std::string_view kToggleLabel = "DEBUG";

  // Nothing is made until the overlay is first shown in a development build.
  DebugOverlay(LoadedScenes& scenes, PersistentStore& store, DebugGui& gui);
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Shown or hidden from the next pass on.
  bool Visible() const { return m_Visible; }
  void SetVisible(bool visible) { m_Visible = visible; }

  // Inside the DebugGui's pass, around the components' OnDebugGui. `deltaSeconds` is unscaled.
  void BeginPass(const InputState& input, glm::ivec2 screenSize, float deltaSeconds);
  void EndPass();

  // What the last pass drew, until the next pass begins: null when the panels were not built
  // (hidden, or not a development build).
  const ImDrawData* DrawData() const;
  // The font atlas the draw data samples, and a number that changes whenever any overlay builds
  // a new atlas (so a renderer knows when to upload it again). Null before the first showing.
  ImFontAtlas* Fonts() const;
  std::uint64_t FontsVersion() const { return m_FontsVersion; }

  // The screen size of the last pass; the hierarchy's row rectangles are in its pixels.
  glm::ivec2 ScreenSize() const { return m_ScreenSize; }
  // Where the toggle button is drawn (screen pixels, origin bottom left).
  GuiRect ToggleRect() const;

  SceneHierarchyPanel& Hierarchy() { return m_Hierarchy; }
  StorePanel& StoreView() { return m_StorePanel; }

  bool TakesPressAt(glm::vec2 position) const override;
  bool TakesKeys() const override;

 private:
  void MakeContext();
  void FeedInput(const InputState& input, float deltaSeconds);
  void DrawPanels();

  LoadedScenes* m_Scenes;
  PersistentStore* m_Store;
  DebugGui* m_Gui;
  SceneHierarchyPanel m_Hierarchy;
  StorePanel m_StorePanel;
  ImGuiContext* m_Context = nullptr;
  ImGuiContext* m_PreviousContext = nullptr;  // whichever was current when the pass began
  std::uint64_t m_FontsVersion = 0;
  glm::ivec2 m_ScreenSize{0};
  bool m_Visible = false;
  bool m_InPass = false;
  bool m_InFrame = false;  // ImGui's NewFrame ran in this pass
  bool m_Drawn = false;    // the last pass built the panels
};

}  // namespace engine
