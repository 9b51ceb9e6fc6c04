// One line of text in a layout rectangle, measured with the real font so that layout code can
// size things to it.
#pragma once

#include <string>

#include "engine/anim/IAnimatedColor.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

class Label : public Component, public IAnimatedColor {
 public:
  // Clips of an animation controller fade and tint it through these.
  void SetAnimatedAlpha(float a) override { color.a = a; }
  void SetAnimatedColor(const Color& c) override { color = c; }

  std::string text;  // UTF-8, one line
  Color color;
  float fontSize = 36.f;  // the font's em size, reference units
  TextAlignment alignment = TextAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  bool raycastTarget = false;

  // The width of the text at fontSize in reference units (advances and kerning of the UI font).
  float MeasuredWidth() const;
  // The box the text takes in screen pixels: MeasuredWidth by one line height, aligned inside the
  // element's rectangle. Needs a LayoutRectangle on the object (empty without one).
  Rect TextRect(glm::ivec2 screenSize = {}) const;
};

}  // namespace engine
