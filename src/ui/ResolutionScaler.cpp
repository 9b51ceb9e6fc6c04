/*
 * Fits an element to the screen by multiplying its scene scale, kept in initScale, by one factor
 * taken on the first frame.
 */
#include "ui/ResolutionScaler.h"

#include <algorithm>

#include "engine/host/Host.h"
#include "engine/log/Log.h"

float ResolutionScaler::FactorFor(glm::ivec2 screen) const {
  // These values would divide by zero below or give a negative factor.
  if (referenceResolution.x == 0.f || referenceResolution.y == 0.f || screen.y <= 0) {
    engine::Log::Error("ResolutionScaler on \"" + Object().Name() +
                       "\": no reference resolution or screen to scale by");
    return 1.f;
  }
  // Cast before dividing, as 1080 / 1920 in ints would be 0.
  const float aspect =
      std::min(static_cast<float>(screen.x) / static_cast<float>(screen.y), kMaxAspect);
  return aspect / (referenceResolution.y / referenceResolution.x);
}

void ResolutionScaler::OnFirstFrame() {
  canvas = Object().GetComponentInParent<engine::Canvas>();
  initScale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(initScale * FactorFor(engine::Host::Current().ScreenSize()));
}
