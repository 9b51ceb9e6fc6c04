/*
 * Combines the button's own state with its groups', stopping at the first false.
 */
#include "engine/ui/Button.h"

#include "engine/ui/GroupAlpha.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupAlpha::InteractableAt(Object());
}

}  // namespace engine
