#include "engine/ui/ToggleGroup.h"

#include "engine/scene/LoadedScenes.h"
#include "engine/ui/Toggle.h"

namespace engine {

const std::vector<Toggle*>& ToggleGroup::Members() const {
  m_Members.clear();
  if (const LoadedScenes* scenes = LoadedScenes::Current()) scenes->FindAll(m_Members);
  std::erase_if(m_Members, [this](const Toggle* t) { return t->group.Get() != this; });
  return m_Members;
}

Toggle* ToggleGroup::FirstOn() const {
  for (Toggle* t : Members()) {
    if (t->isOn) return t;
  }
  return nullptr;
}

void ToggleGroup::TurnOffOthers(const Toggle& keep) {
  // Every value changes before anyone hears of it; the list is copied because a listener may
  // ask the group again. Only on a change, never per frame.
  std::vector<Ref<Toggle>> changed;
  for (Toggle* t : Members()) {
    if (t == &keep || !t->isOn) continue;
    t->isOn = false;
    changed.emplace_back(t);
  }
  for (const Ref<Toggle>& t : changed) {
    if (Toggle* toggle = t.Get()) toggle->OnValueChanged.Notify(false);
  }
}

}  // namespace engine
