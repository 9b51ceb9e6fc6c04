// The UI tweens, as getter/setter tweens on the components' public fields. The lambdas capture
// one pointer, which std::function keeps without allocating.
#include "engine/tween/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

namespace engine {

// The group is both the tween's target and what the lambdas point to, so the raw pointer is used
// only while the target lives. The starting alpha is read once any delay is over, not at this
// call: a group at 0.4 by then, fading to 1, stands at 0.7 when the eased fraction is 0.5.
Tween FadeGroupAlpha(Tweens& tweens, GroupAlpha& group, float alpha, float seconds) {
  GroupAlpha* g = &group;
  return tweens.FloatTo(
      group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

// Each update stores a whole Color, so a change made elsewhere to one channel meanwhile is
// overwritten.
Tween ImageColorTo(Tweens& tweens, Image& image, const Color& color, float seconds) {
  Image* i = &image;
  return tweens.ColorTo(
      image, [i] { return i->color; }, [i](Color c) { i->color = c; }, color, seconds);
}

// An ImageColorTo playing on the same image writes alpha too; tweens advance in the order they
// were made, so the later one's alpha stands.
Tween ImageAlphaTo(Tweens& tweens, Image& image, float alpha, float seconds) {
  Image* i = &image;
  return tweens.FloatTo(
      image, [i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha, seconds);
}

Tween ImageFillTo(Tweens& tweens, Image& image, float fillAmount, float seconds) {
  Image* i = &image;
  return tweens.FloatTo(
      image, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, fillAmount,
      seconds);
}

Tween LabelColorTo(Tweens& tweens, Label& label, const Color& color, float seconds) {
  Label* l = &label;
  return tweens.ColorTo(
      label, [l] { return l->color; }, [l](Color c) { l->color = c; }, color, seconds);
}

Tween LabelAlphaTo(Tweens& tweens, Label& label, float alpha, float seconds) {
  Label* l = &label;
  return tweens.FloatTo(
      label, [l] { return l->color.a; }, [l](float a) { l->color.a = a; }, alpha, seconds);
}

// Both axes share one eased fraction, so the path is straight: from (0, 0) to (100, 40), a
// fraction of 0.5 gives (50, 20).
Tween AnchoredPositionTo(Tweens& tweens, LayoutRectangle& rectangle, const glm::vec2& position,
                         float seconds) {
  LayoutRectangle* r = &rectangle;
  return tweens.Vec2To(
      rectangle, [r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; },
      position, seconds);
}

// Writes a different field from AnchoredPositionTo, so both can play on one rectangle together.
Tween SizeTo(Tweens& tweens, LayoutRectangle& rectangle, const glm::vec2& size, float seconds) {
  LayoutRectangle* r = &rectangle;
  return tweens.Vec2To(
      rectangle, [r] { return r->size; }, [r](glm::vec2 s) { r->size = s; }, size, seconds);
}

}  // namespace engine
