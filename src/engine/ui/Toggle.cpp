#include "engine/ui/Toggle.h"

#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  // The others go off (and hear it) before this one tells its listeners it is on.
  if (on) {
    if (ToggleGroup* g = group.Get()) g->TurnOffOthers(*this);
  }
  OnValueChanged.Notify(on);
}

void Toggle::Click() {
  if (isOn) {
    const ToggleGroup* g = group.Get();
    if (g && !g->allowSwitchOff) return;
    SetIsOn(false);
  } else {
    SetIsOn(true);
  }
}

bool Toggle::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupAlpha::InteractableAt(Object());
}

}  // namespace engine
