// A sprite drawn in a layout rectangle, with an optional fill (a progress bar, a radial timer)
// and aspect fitting. The renderer draws what VisiblePart() describes.
#pragma once

#include <string>

#include "engine/anim/IAnimatedColor.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

// What the renderer draws of an image, in screen pixels.
struct ImageVisiblePart {
  // The drawn rectangle: the element's (or the aspect-fitted) rectangle, clipped by a horizontal
  // or vertical fill.
  Rect rect;
  // The part of the sprite shown in `rect`, in 0..1 texture units (bottom left 0, 0).
  Rect uv{0.f, 0.f, 1.f, 1.f};
  // Radial fill only: the pie from startDegrees, sweeping sweepDegrees, both counter-clockwise
  // from +x with y up (a clockwise fill has a negative sweep); rect is the whole disc's box.
  bool radial = false;
  float startDegrees = 0.f;
  float sweepDegrees = 0.f;
};

class Image : public Component, public IAnimatedColor {
 public:
  // Clips of an animation controller fade and tint it through these.
  void SetAnimatedAlpha(float a) override { color.a = a; }
  void SetAnimatedColor(const Color& c) override { color = c; }

  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // fillOrigin values. Horizontal: left, right. Vertical: bottom, top. Radial360: bottom, right,
  // top, left. Anything else reads as the first.
  static constexpr int kOriginLeft = 0;
  static constexpr int kOriginRight = 1;
  static constexpr int kOriginBottom = 0;
  static constexpr int kOriginTop = 1;
  static constexpr int kRadialBottom = 0;
  static constexpr int kRadialRight = 1;
  static constexpr int kRadialTop = 2;
  static constexpr int kRadialLeft = 3;

  std::string sprite;  // the sprite's name
  Color color;
  float fillAmount = 1.f;  // 0..1, clamped when used
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float spriteAspect = 1.f;  // the sprite's width / height
  bool raycastTarget = true;

  // `screenSize` as for LayoutRectangle::ScreenRect. Needs a LayoutRectangle on the object
  // (an empty part without one).
  ImageVisiblePart VisiblePart(glm::ivec2 screenSize = {}) const;
  // The element's rectangle, or with preserveAspect the largest centred rectangle of the
  // sprite's aspect inside it.
  Rect FittedRect(glm::ivec2 screenSize = {}) const;
};

}  // namespace engine
