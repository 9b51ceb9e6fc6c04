// How a scene looks around its objects: the sky (clear) colour, the one directional light and how
// far its shadows reach. Put one on any object of a scene; the first enabled one of the loaded
// scenes counts, defaults otherwise.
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
  static constexpr float kDefaultShadowDistance = 50.f;

  SceneLighting lighting;
  // The quality setting "shadow distance": metres from the camera within which meshes cast and
  // receive the light's shadows (they fade out over the last tenth). The shadow map is spread
  // over that reach, so a short distance gives sharper shadows close by. 0 (or less) turns
  // shadows off. Game code sets it through Current(); it belongs to the scene, so a scene load
  // brings the new scene's own value.
  float shadowDistance = kDefaultShadowDistance;

  // The settings a frame of `scenes` is drawn with: the first enabled one, or null (defaults).
  static const RenderSettings* ForFrame(const LoadedScenes& scenes);
  // The same over the current loaded scenes, for game code to change; null when there are none.
  static RenderSettings* Current();
};

}  // namespace engine
