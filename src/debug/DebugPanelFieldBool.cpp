/*
 * Links toggle and field in both directions, each side writing only on a difference.
 */
#include "debug/DebugPanelFieldBool.h"

void DebugPanelFieldBool::Link() {
  if (m_Linked) return;
  m_Linked = true;
  engine::Toggle* t = toggle.Get();
  if (!t) return;
  t->OnValueChanged.Subscribe([self = engine::Ref<DebugPanelFieldBool>(this)](bool on) {
    // This test ends the echo when SetValue moves the toggle, which then reports back.
    if (self && self->Value() != on) self->SetValue(on);
  });
  ValueUpdated.Subscribe([this](bool v) {
    if (engine::Toggle* own = toggle.Get(); own && own->isOn != v) own->SetIsOn(v);
  });
}
