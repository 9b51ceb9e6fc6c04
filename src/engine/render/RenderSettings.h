// How a scene looks around its objects: the sky (clear) colour and the one directional light. Put
// one on any object of a scene; the first enabled one of the loaded scenes counts, defaults
// otherwise. How far the light's shadows reach is a setting of the whole game (QualitySettings).
#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class LoadedScenes;

struct SceneLighting {
  // A light blue sky. Alpha 0 leaves the background transparent in captures (item thumbnails).
  Color skyColor = Color::FromBytes(150, 200, 240);
  // The direction the light travels, world space (normalised when used): down, forward, a little
  // to the right, so box fronts facing the default camera are lit.
  glm::vec3 lightDirection{0.3f, -1.f, 0.6f};
  Color lightColor{1.f, 0.97f, 0.9f, 1.f};
  Color ambientColor{0.42f, 0.45f, 0.5f, 1.f};
};

class RenderSettings : public Component {
 public:
  SceneLighting lighting;

  // The settings a frame of `scenes` is drawn with: the first enabled one, or null (defaults).
  static const RenderSettings* ForFrame(const LoadedScenes& scenes);
};

}  // namespace engine
