/*
 * Copies widget state into images and labels on creation and after each frame; a look without its
 * source widget changes nothing.
 */
#include "debug/DebugWidgetLooks.h"

void DebugToggleLook::Apply() {
  const engine::Toggle* t = toggle.Get();
  if (!t) return;
  if (engine::Image* i = image.Get()) i->color = t->isOn ? onColor : offColor;
  if (engine::Label* l = label.Get()) l->text = t->isOn ? onText : offText;
}

void DebugTextFieldLook::Apply() {
  const engine::TextField* f = field.Get();
  if (!f) return;
  const bool focused = f->IsFocused();
  if (engine::Image* i = image.Get()) i->color = focused ? focusedColor : idleColor;
  if (engine::Label* l = label.Get()) {
    // Only when it changed: the label keeps its memory and the frame stays free of allocation.
    const std::size_t shown = f->text.size() + (focused ? 1 : 0);
    // Compares in place, without building the wanted string. Focused "12" must read "12|", three
    // characters; the size test comes first, so back() never meets an empty label.
    const bool same = l->text.size() == shown && l->text.compare(0, f->text.size(), f->text) == 0 &&
                      (!focused || l->text.back() == '|');
    if (!same) {
      l->text = f->text;
      if (focused) l->text.push_back('|');
    }
  }
}
