// The root of a UI tree: a screen-sized rectangle in the units of a 1080 x 1920 reference screen,
// scaled to the real screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Scale factor from reference units to pixels, for a screen of W x H pixels:
//   s = (W / 1080)^(1 - match) * (H / 1920)^match
// match 0 keeps the width, 1 keeps the height, 0.5 blends the two on a log scale. The canvas's
// own rectangle is the whole screen in reference units (W / s by H / s), from the bottom left.
//
// Canvases draw and take hits in order of sortOrder (higher on top); equal ones in hierarchy
// order. A canvas below another canvas is part of that outer canvas's tree.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  static constexpr float kDefaultMatch = 0.5f;

  float match = kDefaultMatch;  // 0..1, clamped when used
  int sortOrder = 0;
  // Pixels; {0, 0} follows the screen it is given, else the host's (for tests and previews).
  glm::ivec2 screenSizeOverride{0, 0};

  // The screen this canvas lays out on: its override, else `given` when set, else the current
  // host's, else the reference screen.
  glm::ivec2 ScreenSize(glm::ivec2 given = {}) const;
  float ScaleFactor(glm::ivec2 given = {}) const;
  // The canvas rectangle's size in reference units.
  glm::vec2 ReferenceSize(glm::ivec2 given = {}) const;

  // `given` when it is set, else the current host's screen, else the reference screen.
  static glm::ivec2 ResolveScreenSize(glm::ivec2 given);
  static float ScaleFactorFor(glm::ivec2 screen, float match);
};

}  // namespace engine
