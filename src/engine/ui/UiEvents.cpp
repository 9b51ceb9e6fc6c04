#include "engine/ui/UiEvents.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/InputState.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// What a component's class is to the hit test, worked out once per class: the walk asks it of
// every component of every element whenever a finger is down.
enum class Role : std::uint8_t { None, Image, Label, Target };

Role RoleOf(const Component& c) {
  static PerClass<Role> roles;
  return roles.Get(typeid(c), [&c] {
    if (ComponentCast<const Image>(&c)) return Role::Image;
    if (ComponentCast<const Label>(&c)) return Role::Label;
    if (ComponentCast<const Button>(&c) || ComponentCast<const Toggle>(&c) ||
        ComponentCast<const TextField>(&c) || ComponentCast<const ScrollView>(&c))
      return Role::Target;
    return Role::None;
  });
}

bool IsRaycastTarget(const Component& c) {
  if (!c.Enabled()) return false;
  switch (RoleOf(c)) {
    case Role::Image:
      return ComponentCast<const Image>(&c)->raycastTarget;
    case Role::Label:
      return ComponentCast<const Label>(&c)->raycastTarget;
    case Role::Target:
      return true;
    case Role::None:
      return false;
  }
  return false;
}

bool HasRaycastTarget(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (IsRaycastTarget(*c)) return true;
  }
  return false;
}

// The nearest enabled component of type T at or above `o`, up to its canvas.
template <class T>
T* NearestUp(SceneObject& o) {
  for (SceneObject* p = &o; p; p = p->Parent()) {
    for (const auto& c : p->Components()) {
      if (auto* t = ComponentCast<T>(c.get()); t && t->Enabled()) return t;
    }
    if (p->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// The button, toggle or text field a hit on `o` belongs to.
Component* ControlAt(SceneObject& o) {
  for (SceneObject* p = &o; p; p = p->Parent()) {
    for (const auto& c : p->Components()) {
      Component* k = c.get();
      if (!k->Enabled()) continue;
      if (ComponentCast<Button>(k) || ComponentCast<Toggle>(k) || ComponentCast<TextField>(k))
        return k;
    }
    if (p->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool IsInteractable(Component& control) {
  if (auto* b = ComponentCast<Button>(&control)) return b->IsInteractable();
  if (auto* t = ComponentCast<Toggle>(&control)) return t->IsInteractable();
  if (auto* f = ComponentCast<TextField>(&control)) return f->IsInteractable();
  return false;
}

}  // namespace

void UiEvents::Process(const InputState& input, LoadedScenes& scenes, glm::ivec2 screenSize) {
  const glm::vec2 pointer = input.PointerPosition();

  // The wheel scrolls the list whose viewport is under the pointer (the last one drawn), unless a
  // finger is dragging it.
  if (const float notches = input.WheelThisFrame().y; notches != 0.f) {
    std::vector<ScrollView*> lists;
    scenes.FindAll(lists);
    ScrollView* under = nullptr;
    for (ScrollView* list : lists) {
      const LayoutRectangle* view = list->ViewportRect();
      if (list->IsActiveAndEnabled() && view && view->ContainsScreenPoint(pointer, screenSize) &&
          GroupAlpha::BlocksInputAt(list->Object())) {
        under = list;
      }
    }
    if (under && !under->m_Dragging) under->ScrollBy(-notches * under->wheelPixels, screenSize);
  }

  // A pointer that is not pressed, held or released and has not moved changes nothing but the
  // typing: skip the walk over every UI element, which is most frames of a level.
  const bool idle =
      !input.PointerPressedThisFrame() && !input.PointerHeld() && !input.PointerReleasedThisFrame();
  // Kept through the frame of the release (a tap may be pressed and released in one frame), so
  // that the game's readers of raw touches see it in every frame of the press.
  if (idle) m_PressOnControl = false;
  if (idle && m_Walked && pointer == m_LastPointer) {
    ReleasePress();
    m_PointerOverUi = m_LastPointerHitUi;  // no press left: only what is under the pointer counts
    TypeIntoFocusedField(input);
    return;
  }
  m_Walked = true;
  m_LastPointer = pointer;

  // The topmost target under the pointer: walk everything in drawing order, keep the last hit.
  SceneObject* hit = nullptr;
  UiTree::CanvasesInDrawOrder(scenes, m_Canvases);
  {
    const LayoutRectangle::FrameCache frames;  // the walk moves nothing
    for (Canvas* canvas : m_Canvases) {
      UiTree::ForEachInDrawOrder(canvas->Object(), [&](SceneObject& o) {
        const auto* layout = o.GetComponent<LayoutRectangle>();
        if (!layout || !HasRaycastTarget(o)) return;
        if (!layout->ContainsScreenPoint(pointer, screenSize)) return;
        if (!GroupAlpha::BlocksInputAt(o)) return;
        if (Rect area; ScrollView::ClipArea(o, screenSize, area) && !area.Contains(pointer))
          return;  // scrolled out of sight
        hit = &o;
      });
    }
  }
  Component* control = hit ? ControlAt(*hit) : nullptr;
  m_LastPointerHitUi = hit != nullptr;

  if (input.PointerPressedThisFrame()) {
    ReleasePress();  // a press whose release we never saw
    m_PressOnUi = hit != nullptr;
    m_PressPosition = pointer;
    if (control && IsInteractable(*control)) m_Pressed = control;
    m_PressOnControl = m_Pressed.Get() != nullptr;
    if (hit) m_Scroll = NearestUp<ScrollView>(*hit);
    // A press on a coasting list stops it, and clicks nothing it carries.
    if (ScrollView* scroll = m_Scroll.Get(); scroll && scroll->m_Velocity != 0.f) {
      scroll->m_Velocity = 0.f;
      m_Pressed.Reset();
    }
    // A press anywhere but on the focused field takes its focus away.
    if (m_Focused && control != m_Focused.Get()) Focus(nullptr);
  }

  // A press that travels far enough becomes a drag of its scroll view, and clicks nothing.
  if (ScrollView* scroll = m_Scroll.Get();
      scroll && (input.PointerHeld() || input.PointerReleasedThisFrame())) {
    if (!scroll->m_Dragging &&
        glm::distance(pointer, m_PressPosition) > scroll->dragThresholdPixels) {
      if (auto* b = dynamic_cast<Button*>(m_Pressed.Get())) b->m_Pressed = false;
      m_Pressed.Reset();
      scroll->BeginDrag(m_PressPosition.y, screenSize);
    }
    if (scroll->m_Dragging) scroll->DragTo(pointer.y, screenSize);
  }

  if (auto* b = dynamic_cast<Button*>(m_Pressed.Get()))
    b->m_Pressed = input.PointerHeld() && control == b;

  m_PointerOverUi =
      hit != nullptr || (m_PressOnUi && (input.PointerHeld() || input.PointerReleasedThisFrame()));

  if (input.PointerReleasedThisFrame()) {
    Component* pressed = m_Pressed.Get();
    const bool click = pressed && pressed == control && IsInteractable(*pressed);
    ReleasePress();
    if (click) {
      if (auto* b = dynamic_cast<Button*>(pressed)) {
        b->OnClick.Notify();
      } else if (auto* t = dynamic_cast<Toggle*>(pressed)) {
        t->Click();
      } else if (auto* f = dynamic_cast<TextField*>(pressed)) {
        Focus(f);
      }
    }
  } else if (!input.PointerHeld()) {
    ReleasePress();  // cancelled, or never held
  }

  TypeIntoFocusedField(input);
}

void UiEvents::TypeIntoFocusedField(const InputState& input) {
  TextField* field = m_Focused.Get();
  if (!field) return;
  if (!field->IsInteractable()) {
    Focus(nullptr);
    return;
  }
  // The keyboard's own characters, when it sent them, are the truth: the key names are
  // upper-case letters whatever the shift, and have no digits or punctuation.
  const std::string& typed = input.TextThisFrame();
  if (!typed.empty()) field->TypeText(typed);
  for (const std::string& key : input.KeysDownThisFrame()) {
    const bool character = key == "Space" || key.size() == 1;
    if (!typed.empty() && character) continue;
    if (field->TypeKey(key)) {
      Focus(nullptr);
      break;
    }
  }
}

void UiEvents::ReleasePress() {
  if (auto* b = dynamic_cast<Button*>(m_Pressed.Get())) b->m_Pressed = false;
  if (ScrollView* scroll = m_Scroll.Get()) scroll->m_Dragging = false;
  m_Pressed.Reset();
  m_Scroll.Reset();
  m_PressOnUi = false;
}

void UiEvents::Focus(TextField* field) {
  if (TextField* old = m_Focused.Get(); old && old != field) old->m_Focused = false;
  m_Focused = field;
  if (field) field->m_Focused = true;
}

}  // namespace engine
