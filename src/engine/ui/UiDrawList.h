// What the renderer draws of the UI this frame: every visible image and label in drawing order
// (hierarchy order, canvases by sortOrder), collected into a list that keeps its memory.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Label;
class LoadedScenes;

struct UiDrawItem {
  enum class Kind { Image, Label };
  Kind kind = Kind::Image;
  const Image* image = nullptr;  // one of these two, by kind
  const Label* label = nullptr;
  Rect rect;                         // the element's rectangle, screen pixels, unrotated
  std::array<glm::vec2, 4> corners;  // the same, rotated (see LayoutRectangle::Corners)
  ImageVisiblePart visible;          // images: what to draw of the sprite
  Rect textRect;                     // labels: the text's box (see Label::TextRect)
  Color color;                       // the component's own colour
  float alpha = 1.f;                 // the groups' alpha, to multiply with color.a
  bool clipped = false;              // inside a scroll view's content: draw only within clip
  Rect clip;
};

class UiDrawList {
 public:
  // Elements on inactive objects, disabled ones, and ones faded to nothing by their groups are
  // left out; so are elements with no LayoutRectangle or no canvas above them.
  void Collect(const LoadedScenes& scenes, glm::ivec2 screenSize);
  const std::vector<UiDrawItem>& Items() const { return m_Items; }

 private:
  std::vector<UiDrawItem> m_Items;
  std::vector<Canvas*> m_Canvases;
};

}  // namespace engine
