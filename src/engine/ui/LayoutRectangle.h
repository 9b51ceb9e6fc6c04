// Where a UI element sits: a rectangle placed inside its parent's rectangle (the nearest parent
// object with a LayoutRectangle, or the canvas), in the reference units of the canvas, turned into
// screen pixels on demand. Nothing is cached, so a change anywhere up the chain shows at once,
// except inside a FrameCache (below).
#pragma once

#include <array>
#include <cstdint>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Layout, per axis, against the parent rectangle P (reference units):
//   anchor points  a0 = P.min + anchorMin * P.size,   a1 = P.min + anchorMax * P.size
//   own size       (a1 - a0) + size        (equal anchors: just `size`; size 0 = exactly the span,
//                                            negative shrinks it)
//   pivot point    a0 + (a1 - a0) * pivot + anchoredPosition
//   rectangle      starts at pivot point - pivot * own size
// The object's local scale (x, y) and its rotation about z then apply about the pivot point.
//
// Example, parent 1080 x 1920:
//   a 200 x 80 button 100 units above the bottom centre:
//     anchorMin = anchorMax = {0.5, 0}, pivot {0.5, 0}, anchoredPosition {0, 100}, size {200, 80}
//     -> x 440..640, y 100..180
//   a bar across the top, 40 in from each side, 150 high:
//     anchorMin {0, 1}, anchorMax {1, 1}, pivot {0.5, 1}, anchoredPosition {0, 0}, size {-80, 150}
//     -> x 40..1040, y 1770..1920
class LayoutRectangle : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 size{100.f, 100.f};

  // `screenSize` {0, 0} means the canvas's own screen (see Canvas::ScreenSize); the UI passes
  // the frame's screen size so that every rectangle of a pass agrees.
  //
  // The rectangle in screen pixels with every scale up the chain applied but no rotation.
  Rect ScreenRect(glm::ivec2 screenSize = {}) const;
  // The four corners in screen pixels with rotations applied: bottom left, bottom right, top
  // right, top left (as they were before turning).
  std::array<glm::vec2, 4> Corners(glm::ivec2 screenSize = {}) const;
  // Whether a screen point falls inside, rotations included (the point is turned back about each
  // pivot). A rectangle scaled to nothing contains nothing.
  bool ContainsScreenPoint(glm::vec2 point, glm::ivec2 screenSize = {}) const;

  // Its own width and height in reference units, before its own scale.
  glm::vec2 LocalSize(glm::ivec2 screenSize = {}) const;
  // Screen pixels per reference unit of the parent's frame (unrotated), per axis: the canvas
  // scale times every scale above. Converts a distance on screen into anchoredPosition units.
  glm::vec2 ParentPixelsPerUnit(glm::ivec2 screenSize = {}) const;

  // The canvas this element belongs to (the nearest one above it, itself included), or null.
  Canvas* FindCanvas() const;

  // While one is alive, each rectangle's screen frame is worked out once and kept: for a pass that
  // reads many rectangles and moves none (the pointer's hit test asks every element, and each
  // element's frame is built from all of its parents'). Nested ones share the outer one's.
  class FrameCache {
   public:
    FrameCache();
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

   private:
    bool m_Outer;
  };

  // A local frame (reference units, origin at the element's pivot point) mapped to screen pixels,
  // and the element's rectangle in that frame.
  struct Frame {
    glm::mat2 linear{1.f};
    glm::vec2 offset{0.f};
    glm::vec2 rectMin{0.f};
    glm::vec2 rectMax{0.f};
  };

 private:
  static Frame FrameOf(const SceneObject& object, glm::ivec2 screenSize, bool withRotation);
  static Frame ParentFrame(const SceneObject& object, glm::ivec2 screenSize, bool withRotation);

  // This rectangle's frame as the live FrameCache worked it out, without and with rotation.
  struct Kept {
    std::uint32_t cache = 0;  // the FrameCache it belongs to; 0 = none
    glm::ivec2 screenSize{0};
    Frame frame;
  };
  mutable Kept m_Kept[2];
};

}  // namespace engine
