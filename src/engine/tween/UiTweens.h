// Tweens for the UI components: fades, colours, fills and moving or resizing layout rectangles.
// Each targets the component itself, so Kill/Complete by that component reach it and it stops
// when the component goes.
#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class GroupAlpha;
class Image;
class Label;
class LayoutRectangle;
class Tweens;

// GroupAlpha::alpha, 0..1 (the whole subtree fades).
Tween FadeGroupAlpha(Tweens& tweens, GroupAlpha& group, float alpha, float seconds);

// Image::color, every channel.
Tween ImageColorTo(Tweens& tweens, Image& image, const Color& color, float seconds);
// Only Image::color.a; the tint is left to whoever else changes it meanwhile.
Tween ImageAlphaTo(Tweens& tweens, Image& image, float alpha, float seconds);
// Image::fillAmount (progress bars, radial timers).
Tween ImageFillTo(Tweens& tweens, Image& image, float fillAmount, float seconds);

Tween LabelColorTo(Tweens& tweens, Label& label, const Color& color, float seconds);
Tween LabelAlphaTo(Tweens& tweens, Label& label, float alpha, float seconds);

// LayoutRectangle::anchoredPosition and size, in reference units.
Tween AnchoredPositionTo(Tweens& tweens, LayoutRectangle& rectangle, const glm::vec2& position,
                         float seconds);
Tween SizeTo(Tweens& tweens, LayoutRectangle& rectangle, const glm::vec2& size, float seconds);

}  // namespace engine
