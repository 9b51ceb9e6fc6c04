/*
 * Places one measured line of text inside its element's screen rectangle. Width and line height
 * come from the shared UI font in reference units and are scaled to pixels before being aligned.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRectangle.h"

namespace engine {

float Label::MeasuredWidth() const {
  return Font::Default().MeasureWidth(text, fontSize);
}

Rect Label::TextRect(glm::ivec2 screenSize) const {
  const auto* layout = GetComponent<LayoutRectangle>();
  if (!layout) return {};
  const Rect box = layout->ScreenRect(screenSize);
  // Reference units to pixels at this element: the scales above it times its own.
  const glm::vec3& own = GetTransform().LocalScale();
  // At 2 pixels per unit above and an own scale of 1.5, a width of 100 becomes 300 pixels. The
  // absolute value keeps a mirrored element's size positive.
  const glm::vec2 perUnit = glm::abs(layout->ParentPixelsPerUnit(screenSize) * glm::vec2{own});
  Rect r;
  r.width = MeasuredWidth() * perUnit.x;
  r.height = Font::Default().LineHeight(fontSize) * perUnit.y;
  switch (alignment) {
    case TextAlignment::Left:
      r.x = box.x;
      break;
    case TextAlignment::Center:
      // Text wider than the box is not clipped; the offset turns negative and it spills equally on
      // both sides.
      r.x = box.x + (box.width - r.width) * 0.5f;
      break;
    case TextAlignment::Right:
      r.x = box.x + box.width - r.width;
      break;
  }
  switch (verticalAlignment) {
    case VerticalAlignment::Top:
      // Screen y grows upward, so the top edge is y plus height.
      r.y = box.y + box.height - r.height;
      break;
    case VerticalAlignment::Middle:
      r.y = box.y + (box.height - r.height) * 0.5f;
      break;
    case VerticalAlignment::Bottom:
      r.y = box.y;
      break;
  }
  return r;
}

}  // namespace engine
