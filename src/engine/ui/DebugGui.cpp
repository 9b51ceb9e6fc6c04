/*
 * Rebuilds a list of draw items between BeginPass and EndPass, and detects taps while doing so.
 * Each Button call tests its rectangle against the overlay pointer and against the remembered
 * press position, then fills the next slot of the list. The press outlives the pass, so a release
 * several frames later can still be matched to where it began.
 */
#include "engine/ui/DebugGui.h"

#include "engine/input/InputState.h"

namespace engine {
namespace {

DebugGui* g_Current = nullptr;

}  // namespace

DebugGui::~DebugGui() {
  if (g_Current == this) g_Current = nullptr;
}

DebugGui* DebugGui::Current() {
  return g_Current;
}

void DebugGui::BeginPass(const InputState& input) {
  m_Input = &input;
  m_Count = 0;
  m_OverButton = false;
  m_InPass = true;
  g_Current = this;
  if (input.OverlayPointer().pressed) {
    m_PressPosition = input.OverlayPointer().position;
    m_PressHeld = true;
  }
}

void DebugGui::EndPass() {
  if (!m_InPass) return;
  // Published only at the end, so WantsPointer() keeps the previous pass's answer while buttons
  // are still being added.
  m_WantsPointer = m_OverButton;
  // A release (or a press and release in this one frame) ends the press after this pass.
  if (!m_Input->OverlayPointer().held) m_PressHeld = false;
  m_InPass = false;
  m_Input = nullptr;
  if (g_Current == this) g_Current = nullptr;
}

GuiDrawItem& DebugGui::NextItem() {
  // A reused slot still holds an item from an earlier pass, so the caller has to set every field.
  if (m_Count == m_Items.size()) m_Items.emplace_back();
  return m_Items[m_Count++];
}

bool DebugGui::Button(const GuiRect& rect, std::string_view label, const GuiStyle& style) {
  if (!m_InPass) return false;
  const PointerSample& input = m_Input->OverlayPointer();
  const glm::vec2 pointer = input.position;
  const bool over = rect.Contains(pointer);
  // For a button spanning x 0 to 50, a press at 10 dragged to 80 keeps pressedHere true but makes
  // over false, so releasing there is no tap.
  const bool pressedHere = m_PressHeld && rect.Contains(m_PressPosition);
  if (over || pressedHere) m_OverButton = true;

  GuiDrawItem& item = NextItem();
  item.kind = GuiDrawItem::Kind::Button;
  item.rect = rect;
  item.text.assign(label);
  item.style = style;
  item.pressed = pressedHere && over && input.held;
  return pressedHere && over && input.released;
}

bool DebugGui::HasButtonAt(glm::vec2 point) const {
  if (m_InPass) return false;  // the list is being rewritten
  for (const GuiDrawItem& item : DrawnItems()) {
    if (item.kind == GuiDrawItem::Kind::Button && item.rect.Contains(point)) return true;
  }
  return false;
}

void DebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
  if (!m_InPass) return;
  GuiDrawItem& item = NextItem();
  item.kind = GuiDrawItem::Kind::Label;
  item.rect = rect;
  item.text.assign(text);
  item.style = style;
  item.pressed = false;
}

}  // namespace engine
