/*
 * Moves a list's content up and down inside its viewport. Dragging, the wheel and coasting share
 * one path: measure the content's current offset in screen pixels, clamp the new one to 0..range,
 * store it as verticalNormalizedPosition and let ApplyPosition shift the content. The after-frame
 * pass coasts first and then applies the position again, so that field decides where the content
 * ends up. m_Velocity is shared by drag and coast: DragTo builds it, Coast spends it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRectangle.h"

namespace engine {
namespace {

// A zero frame time also becomes 1/60, since DragTo divides by the result.
float FrameSeconds() {
  Host* host = Host::TryCurrent();
  const float seconds = host ? host->Time().UnscaledDeltaTime() : 1.f / 60.f;
  return seconds > 0.f ? seconds : 1.f / 60.f;
}

}  // namespace

const LayoutRectangle* ScrollView::ViewportRect() const {
  if (const LayoutRectangle* v = viewport.Get()) return v;
  return GetComponent<LayoutRectangle>();
}

// With y up, content 1000 high in a viewport 400 high has range 600: offset is 0 with the tops
// level and 600 with the bottoms level. On false neither output is written.
bool ScrollView::Measure(glm::ivec2 screenSize, float& offset, float& range) const {
  const LayoutRectangle* c = content.Get();
  const LayoutRectangle* v = ViewportRect();
  if (!c || !v) return false;
  const Rect cr = c->ScreenRect(screenSize);
  const Rect vr = v->ScreenRect(screenSize);
  offset = (cr.y + cr.height) - (vr.y + vr.height);
  range = std::max(0.f, cr.height - vr.height);
  return true;
}

void ScrollView::SetVerticalNormalizedPosition(float position, glm::ivec2 screenSize) {
  m_Velocity = 0.f;
  verticalNormalizedPosition = position;
  ApplyPosition(screenSize);
}

void ScrollView::ApplyPosition(glm::ivec2 screenSize) {
  verticalNormalizedPosition = std::clamp(verticalNormalizedPosition, 0.f, 1.f);
  float offset = 0.f;
  float range = 0.f;
  if (!Measure(screenSize, offset, range)) return;
  const float wanted = (1.f - verticalNormalizedPosition) * range;
  const float movePixels = wanted - offset;
  if (std::abs(movePixels) < 1e-3f) return;
  LayoutRectangle* c = content.Get();
  // The gap is in screen pixels but anchoredPosition is in reference units: at 2 pixels per unit,
  // 30 pixels become 15 units. A parent scaled to almost nothing is skipped below, as the division
  // would blow up.
  const float perUnit = c->ParentPixelsPerUnit(screenSize).y;
  if (std::abs(perUnit) < 1e-6f) return;
  c->anchoredPosition.y += movePixels / perUnit;
}

bool ScrollView::ClipArea(const SceneObject& object, glm::ivec2 screenSize, Rect& area) {
  bool clipped = false;
  for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
    const auto* scroll = p->GetComponent<ScrollView>();
    if (!scroll || !scroll->Enabled()) continue;
    const LayoutRectangle* c = scroll->content.Get();
    const LayoutRectangle* v = scroll->ViewportRect();
    if (!c || !v) continue;
    // Only what hangs under the content is clipped; other children of the scroll view, beside the
    // content, are not.
    if (&object != &c->Object() && !object.IsChildOf(c->Object())) continue;
    const Rect view = v->ScreenRect(screenSize);
    if (!clipped) {
      area = view;
      clipped = true;
      continue;
    }
    const glm::vec2 lo = glm::max(area.Min(), view.Min());
    // Raising hi to at least lo keeps the size from going negative: x 0..100 against 150..250
    // gives lo 150, hi 150, width 0, which contains no point.
    const glm::vec2 hi = glm::max(lo, glm::min(area.Max(), view.Max()));
    area = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  return clipped;
}

void ScrollView::OnAfterFrame() {
  if (!m_Dragging && m_Velocity != 0.f) Coast(FrameSeconds());
  ApplyPosition();
}

void ScrollView::Coast(float seconds, glm::ivec2 screenSize) {
  float offset = 0.f;
  float range = 0.f;
  if (m_Dragging || !Measure(screenSize, offset, range) || range <= 0.f) {
    m_Velocity = 0.f;
    return;
  }
  // From offset 590 at 300 pixels a second, 0.1 s wants 620; with range 600 it reaches 600, the
  // position becomes 0 and the coast ends.
  const float wanted = offset + m_Velocity * seconds;
  const float reached = std::clamp(wanted, 0.f, range);
  verticalNormalizedPosition = 1.f - reached / range;
  ApplyPosition(screenSize);
  // A power of the elapsed time makes the slowdown independent of frame rate: two half steps
  // multiply to the same factor as one whole step.
  m_Velocity *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), seconds);
  // At an end, or too slow to see: it rests.
  if (reached != wanted || std::abs(m_Velocity) < 1.f) m_Velocity = 0.f;
}

void ScrollView::ScrollBy(float pixels, glm::ivec2 screenSize) {
  float offset = 0.f;
  float range = 0.f;
  m_Velocity = 0.f;
  if (!Measure(screenSize, offset, range) || range <= 0.f) return;
  verticalNormalizedPosition = 1.f - std::clamp(offset + pixels, 0.f, range) / range;
  ApplyPosition(screenSize);
}

void ScrollView::BeginDrag(float pointerY, glm::ivec2 screenSize) {
  float range = 0.f;
  // UiEvents passes the point of the press, not of the threshold crossing, so the first DragTo
  // also makes up the distance travelled before the drag began.
  if (!Measure(screenSize, m_DragStartOffset, range)) return;
  m_Dragging = true;
  m_DragStartPointerY = m_LastPointerY = pointerY;
  m_Velocity = 0.f;
}

void ScrollView::DragTo(float pointerY, glm::ivec2 screenSize) {
  float offset = 0.f;
  float range = 0.f;
  if (!m_Dragging || !Measure(screenSize, offset, range)) return;
  // The content's top follows the finger: dragging up shows what is further down.
  const float dragged =
      std::clamp(m_DragStartOffset + (pointerY - m_DragStartPointerY), 0.f, range);
  verticalNormalizedPosition = range > 0.f ? 1.f - dragged / range : 1.f;
  ApplyPosition(screenSize);
  // The finger's speed, smoothed over the last few frames, is what the content coasts at.
  const float seconds = FrameSeconds();
  const float speed = (pointerY - m_LastPointerY) / seconds;
  // At 60 frames a second each frame closes a sixth of the gap: from rest, a finger at 600 gives
  // 100 after one frame. The cap at 1 stops frames longer than 0.1 s from overshooting.
  m_Velocity += (speed - m_Velocity) * std::min(1.f, seconds * 10.f);
  m_LastPointerY = pointerY;
}

}  // namespace engine
