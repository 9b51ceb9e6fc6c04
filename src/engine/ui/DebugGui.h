// The development overlay: immediate-mode buttons and labels placed in screen pixels, drawn over
// everything in the debug-GUI pass. Components call it from OnDebugGui; the host opens and closes
// the pass around those callbacks.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class InputState;

// Screen pixels, origin at the bottom left: x, y is the bottom-left corner.
struct GuiRect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  bool Contains(glm::vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

struct GuiStyle {
  float fontSize = 28.f;  // pixels
  Color text = Color::White();
  Color background{0.f, 0.f, 0.f, 0.6f};
};

struct GuiDrawItem {
  enum class Kind { Button, Label };
  Kind kind = Kind::Label;
  GuiRect rect;
  std::string text;
  GuiStyle style;
  bool pressed = false;  // a button held down with the press begun inside it
};

// A tap on a button = the pointer pressed inside its rectangle and released inside it; Button()
// returns true for it in the pass of the frame the release came in, once. Buttons are told apart
// by where they are, not by name, so a button that moves between the press and the release does
// not fire. The buttons read the overlay's view of the pointer (InputState::OverlayPointer), so
// they still work when the overlay keeps their presses from the game (see HasButtonAt).
class DebugGui {
 public:
  DebugGui() = default;
  ~DebugGui();
  DebugGui(const DebugGui&) = delete;
  DebugGui& operator=(const DebugGui&) = delete;

  // The GUI whose pass is running, or null outside a pass.
  static DebugGui* Current();

  void BeginPass(const InputState& input);
  void EndPass();

  bool Button(const GuiRect& rect, std::string_view label, const GuiStyle& style = {});
  void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});

  // What the last (or running) pass drew, in order.
  std::span<const GuiDrawItem> DrawnItems() const { return {m_Items.data(), m_Count}; }
  // The pointer was over a button in the last finished pass, or a press on one is held.
  bool WantsPointer() const { return m_WantsPointer; }
  // A button of the last finished pass covers this point: a press there is the GUI's. False
  // during a pass.
  bool HasButtonAt(glm::vec2 point) const;

 private:
  GuiDrawItem& NextItem();

  std::vector<GuiDrawItem> m_Items;  // slots reused pass to pass, strings keep their memory
  std::size_t m_Count = 0;
  const InputState* m_Input = nullptr;
  glm::vec2 m_PressPosition{0.f};
  bool m_PressHeld = false;  // a press is down (begun this pass or earlier)
  bool m_OverButton = false;
  bool m_WantsPointer = false;
  bool m_InPass = false;
};

}  // namespace engine
