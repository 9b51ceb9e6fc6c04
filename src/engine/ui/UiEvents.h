// The UI's pointer dispatcher: once a frame, right after the input step, it finds what the
// primary pointer is over and turns presses, releases and drags into clicks, toggles, focus,
// typing and scrolling.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class InputState;
class LoadedScenes;
class ScrollView;
class TextField;

// Raycast targets: images and labels with raycastTarget, and every button, toggle, text field and
// scroll view (each with a LayoutRectangle on its object), on active objects under an active
// canvas, skipping those below a group that does not block input. The topmost one under the
// pointer (drawing order: hierarchy order, canvases by sortOrder) is the hit; the control it
// belongs to is the nearest button, toggle or text field at or above it.
class UiEvents {
 public:
  void Process(const InputState& input, LoadedScenes& scenes, glm::ivec2 screenSize);

  // The pointer is over a raycast target, or a press that began on one is still held: game code
  // that reacts to taps in the world should ignore this one.
  bool PointerOverUi() const { return m_PointerOverUi; }
  // The press under way (down, held or released this frame) began on an interactable button,
  // toggle or text field: it is the UI's, and game code that reads raw touches should leave it.
  bool PressOnControl() const { return m_PressOnControl; }
  TextField* FocusedField() const { return m_Focused.Get(); }

 private:
  void ReleasePress();
  void Focus(TextField* field);
  void TypeIntoFocusedField(const InputState& input);

  std::vector<Canvas*> m_Canvases;
  Ref<Component> m_Pressed;  // the button, toggle or field the press began on
  Ref<ScrollView> m_Scroll;  // the scroll view the press began in
  Ref<TextField> m_Focused;
  glm::vec2 m_PressPosition{0.f};
  bool m_PressOnUi = false;
  bool m_PressOnControl = false;
  bool m_PointerOverUi = false;
  // Where the pointer was when the UI was last walked; an idle pointer there needs no new walk.
  glm::vec2 m_LastPointer{0.f};
  bool m_LastPointerHitUi = false;
  bool m_Walked = false;
};

}  // namespace engine
