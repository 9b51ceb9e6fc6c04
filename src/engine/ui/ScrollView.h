// A vertically scrolling list: the content rectangle moves inside the viewport, by dragging or by
// setting verticalNormalizedPosition (1 = content's top at the viewport's top, 0 = its bottom at
// the viewport's bottom). Content shorter than the viewport stays at the top.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class LayoutRectangle;

// pointer                                  scroll view
//   pressed over it (or over a child)      remembers where; a button below may still click
//   moved more than dragThresholdPixels    drag starts: the button's press is dropped
//   moved while dragging                   content follows the pointer, clamped to the ends
//   released                               drag ends; the content coasts on at the finger's
//                                          last speed, slowing down (decelerationRate), at
//                                          most to an end
//   pressed again while it coasts          it stops
//   wheel turned over it                   a notch away from the user shows what is above
// The speed is measured and the coasting runs on unscaled time (1/60 s a frame without a host),
// so a list scrolls in a paused game too.
// The content is placed from verticalNormalizedPosition in every after-frame pass, so a value set
// by game code or a tween shows in that frame's drawing. The content and everything below it are
// seen, and take hits, only inside the viewport.
class ScrollView : public Component {
 public:
  Ref<LayoutRectangle> content;
  Ref<LayoutRectangle> viewport;  // null: the scroll view's own rectangle
  float verticalNormalizedPosition = 1.f;
  float dragThresholdPixels = 12.f;  // screen pixels
  // The share of a coasting content's speed left after one second; 0: it stops on release.
  float decelerationRate = 0.135f;

  // Clamps to 0..1 and moves the content there at once.
  void SetVerticalNormalizedPosition(float position, glm::ivec2 screenSize = {});
  // Moves the content to where verticalNormalizedPosition says.
  void ApplyPosition(glm::ivec2 screenSize = {});
  bool IsDragging() const { return m_Dragging; }
  // How fast the content moves, screen pixels a second (up positive): the finger's while dragging.
  float Velocity() const { return m_Velocity; }
  // Moves the content up by `pixels` (down when negative), within its ends; a coast stops.
  void ScrollBy(float pixels, glm::ivec2 screenSize = {});
  // Screen pixels one wheel notch moves the content.
  float wheelPixels = 120.f;
  // Moves a coasting content on by `seconds` of its glide and slows it down.
  void Coast(float seconds, glm::ivec2 screenSize = {});

  // Whether `object` lies in the content of one or more scroll views above it; if so, `area` is
  // where it may be seen, in screen pixels (their viewports, intersected).
  static bool ClipArea(const SceneObject& object, glm::ivec2 screenSize, Rect& area);

 protected:
  void OnAfterFrame() override;

 private:
  friend class UiEvents;
  const LayoutRectangle* ViewportRect() const;
  // The content's top edge above the viewport's top, and how far it can go, in screen pixels.
  bool Measure(glm::ivec2 screenSize, float& offset, float& range) const;
  void BeginDrag(float pointerY, glm::ivec2 screenSize);
  void DragTo(float pointerY, glm::ivec2 screenSize);

  bool m_Dragging = false;
  float m_DragStartPointerY = 0.f;
  float m_DragStartOffset = 0.f;
  float m_LastPointerY = 0.f;
  float m_Velocity = 0.f;
};

}  // namespace engine
