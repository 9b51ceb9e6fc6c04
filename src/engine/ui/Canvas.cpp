/*
 * Picks the screen a canvas lays out on and derives from it the scale and the size in reference
 * units. The override, the given size and the host's are tried in turn, the reference screen being
 * the last resort.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Host.h"

namespace engine {

glm::ivec2 Canvas::ScreenSize(glm::ivec2 given) const {
  if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
  return ResolveScreenSize(given);
}

glm::ivec2 Canvas::ResolveScreenSize(glm::ivec2 given) {
  // Both sides must be positive, so {800, 0} counts as not set.
  if (given.x > 0 && given.y > 0) return given;
  if (const Host* host = Host::TryCurrent()) {
    const glm::ivec2 s = host->ScreenSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  return {static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight)};
}

float Canvas::ScaleFactor(glm::ivec2 given) const {
  return ScaleFactorFor(ScreenSize(given), match);
}

float Canvas::ScaleFactorFor(glm::ivec2 screen, float match) {
  const float m = std::clamp(match, 0.f, 1.f);
  // Blended in log space, so that 0.5 is the geometric mean of the two ratios.
  const float logWidth = std::log2(static_cast<float>(screen.x) / kReferenceWidth);
  const float logHeight = std::log2(static_cast<float>(screen.y) / kReferenceHeight);
  // For 2160 x 1920 and match 0.5 the logs are 1 and 0, giving 2^0.5, about 1.41.
  return std::exp2((1.f - m) * logWidth + m * logHeight);
}

glm::vec2 Canvas::ReferenceSize(glm::ivec2 given) const {
  return glm::vec2{ScreenSize(given)} / ScaleFactor(given);
}

}  // namespace engine
