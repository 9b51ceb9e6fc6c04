// What the alpha and colour tracks of a clip drive: a component that shows something tinted or
// faded (a group's alpha, an image's or a label's colour) implements this next to Component, and
// the controller finds it with GetComponent<IAnimatedColor>() on the track's object.
#pragma once

#include "engine/math/Color.h"

namespace engine {

class IAnimatedColor {
 public:
  virtual ~IAnimatedColor() = default;

  // 0 (invisible) to 1 (opaque). Called once a frame while an alpha track plays.
  virtual void SetAnimatedAlpha(float alpha) = 0;
  // The whole colour, alpha included. Called once a frame while a colour track plays.
  virtual void SetAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
