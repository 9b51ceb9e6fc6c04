// A one-line text entry: a click focuses it, then key events type into it and "Return" submits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// Keys while focused (key names as the input events carry them):
//   one letter or digit ("A", "b", "7")   appended as it is named
//   "Space"                               a space
//   "Backspace"                           removes the last character (a whole UTF-8 sequence)
//   "Return"                              OnSubmit(text), and the field loses focus
//   anything else                         ignored
// The characters a keyboard produced (text input: digits, '.', '-', accents) are typed as they
// came; in a frame that has them, the letter, digit and "Space" keys are not typed again.
// OnValueChanged follows every change of text by typing. A press anywhere else takes the focus
// away.
class TextField : public Component {
 public:
  std::string text;
  bool interactable = true;
  std::size_t characterLimit = 0;  // bytes; 0 = no limit
  Event<const std::string&> OnSubmit;
  Event<const std::string&> OnValueChanged;

  bool IsFocused() const { return m_Focused; }
  bool IsInteractable() const;
  // One key, as if typed while focused. True when it submitted.
  bool TypeKey(std::string_view key);
  // Text input (UTF-8) as if typed while focused: control characters are dropped, and a character
  // that would pass the limit is not typed.
  void TypeText(std::string_view utf8);

 private:
  friend class UiEvents;
  bool m_Focused = false;
};

}  // namespace engine
