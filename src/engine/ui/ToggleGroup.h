// A set of toggles of which at most one is on: each member names the group in its `group` field.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  // Whether a click may turn off the one that is on, leaving none.
  bool allowSwitchOff = false;

  // The members on active objects that are on (first in the order they were added), or null.
  Toggle* FirstOn() const;
  // Turns every member but `keep` off, raising their OnValueChanged.
  void TurnOffOthers(const Toggle& keep);

 private:
  // Members of the loaded scenes that name this group, into a list kept between calls.
  const std::vector<Toggle*>& Members() const;

  mutable std::vector<Toggle*> m_Members;
};

}  // namespace engine
