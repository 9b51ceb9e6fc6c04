/*
 * Works out which screen rectangle an image covers and which part of its sprite appears there.
 * VisiblePart starts from FittedRect, so a fill is cut from the aspect-fitted rectangle and not
 * from the bars around it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRectangle.h"

namespace engine {

Rect Image::FittedRect(glm::ivec2 screenSize) const {
  const auto* layout = GetComponent<LayoutRectangle>();
  if (!layout) return {};
  Rect r = layout->ScreenRect(screenSize);
  if (!preserveAspect || spriteAspect <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
  const glm::vec2 centre = r.Center();
  // A 200 by 100 box with a square sprite becomes 100 by 100; the centre saved above then moves x
  // right by 50.
  if (r.width / r.height > spriteAspect) {
    r.width = r.height * spriteAspect;  // wider than the sprite: bars left and right
  } else {
    r.height = r.width / spriteAspect;  // taller: bars above and below
  }
  r.x = centre.x - r.width * 0.5f;
  r.y = centre.y - r.height * 0.5f;
  return r;
}

ImageVisiblePart Image::VisiblePart(glm::ivec2 screenSize) const {
  ImageVisiblePart part;
  if (!GetComponent<LayoutRectangle>()) return part;
  part.rect = FittedRect(screenSize);
  const float amount = std::clamp(fillAmount, 0.f, 1.f);
  switch (fillMethod) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal: {
      const float cut = part.rect.width * (1.f - amount);
      // Filling from the right at 0.25 in a 200 pixel width cuts 150: x moves by 150 and uv starts
      // at 0.75, so the sprite is revealed in place, not squeezed.
      if (fillOrigin == kOriginRight) {
        part.rect.x += cut;
        part.uv.x = 1.f - amount;
      }
      part.rect.width -= cut;
      part.uv.width = amount;
      break;
    }
    case FillMethod::Vertical: {
      const float cut = part.rect.height * (1.f - amount);
      if (fillOrigin == kOriginTop) {
        part.rect.y += cut;
        part.uv.y = 1.f - amount;
      }
      part.rect.height -= cut;
      part.uv.height = amount;
      break;
    }
    case FillMethod::Radial360: {
      // Degrees counter-clockwise from +x of the origin's direction from the centre.
      static constexpr float kStart[4] = {270.f, 0.f, 90.f, 180.f};
      // The origin indexes a four-entry table, so a value outside 0 to 3 must be replaced first.
      const int origin = fillOrigin >= 0 && fillOrigin < 4 ? fillOrigin : kRadialBottom;
      part.radial = true;
      part.startDegrees = kStart[origin];
      part.sweepDegrees = 360.f * amount * (fillClockwise ? -1.f : 1.f);
      break;
    }
  }
  return part;
}

}  // namespace engine
