// Scales a UI element once, before its first frame, to the screen's shape: its scale becomes
// initScale x min(width / height, 0.55) / (referenceResolution.y / referenceResolution.x). With the
// reference 1920 x 1080 a 1080 x 1920 screen gives 0.978, a 1080 x 2340 one 0.82, and any screen
// wider than 0.55 the same 0.978. Later changes of the screen size are ignored.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

class ResolutionScaler : public engine::Component {
 public:
  static constexpr float kMaxAspect = 0.55f;

  glm::vec2 referenceResolution{1920.f, 1080.f};

  const glm::vec3& InitScale() const { return initScale; }
  // The factor for a screen of that size (1, with an error in the log, for a reference with a
  // zero side).
  float FactorFor(glm::ivec2 screen) const;

 protected:
  void OnFirstFrame() override;

 private:
  glm::vec3 initScale{1.f};
  engine::Ref<engine::Canvas> canvas;
};
