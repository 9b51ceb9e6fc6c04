// The rendering quality the game may change while it runs: today the reach of the shadows. It is
// one setting for the whole game, like a device's quality level, not a property of a scene.
#pragma once

namespace engine {

class QualitySettings {
 public:
  static constexpr float kDefaultShadowDistance = 50.f;

  // How far from the camera shadows are drawn, world units. Negative or NaN is refused (kept).
  static float ShadowDistance() { return s_ShadowDistance; }
  static void SetShadowDistance(float distance) {
    if (distance >= 0.f) s_ShadowDistance = distance;
  }

 private:
  static inline float s_ShadowDistance = kDefaultShadowDistance;
};

}  // namespace engine
