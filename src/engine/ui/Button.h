// A button: raises OnClick when the pointer is pressed and released over it. UiEvents does the
// hit testing; the button needs a LayoutRectangle on its object for its hit area.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// A click needs, at both the press and the release: the topmost raycast target under the pointer
// belongs to this button (its object or a child without a button of its own), and the button is
// interactable. A press on this button released elsewhere, or a press that became a scroll drag,
// does nothing.
class Button : public Component {
 public:
  bool interactable = true;
  Event<> OnClick;

  // Its own flag, enabled on an active object, and every group above it interactable.
  bool IsInteractable() const;
  // Pressed and still held over it (for a pressed look).
  bool IsPressed() const { return m_Pressed; }

 private:
  friend class UiEvents;
  bool m_Pressed = false;
};

}  // namespace engine
