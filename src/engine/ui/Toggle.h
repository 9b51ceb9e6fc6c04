// An on/off switch: a click flips it. In a ToggleGroup, turning one on turns the others off.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class ToggleGroup;

// click while   alone        in a group                   in a group, allowSwitchOff
//   off         -> on        -> on, the others -> off     -> on, the others -> off
//   on          -> off       stays on                     -> off
// OnValueChanged is raised for every toggle whose value changed, after all have changed.
class Toggle : public Component {
 public:
  bool isOn = false;
  bool interactable = true;
  Event<bool> OnValueChanged;
  Ref<ToggleGroup> group;

  // Sets the value as game code wants it: turning on applies the group; turning off is always
  // obeyed. Raises OnValueChanged if it changed.
  void SetIsOn(bool on);
  // What a click does (see the table).
  void Click();
  bool IsInteractable() const;
};

}  // namespace engine
