// The camera the game renders through: a perspective lens on its object's pose, and the queries
// that turn screen pixels into world rays and back (taps, markers over the scene).
//
// Spaces: view space is the camera's own axes (+x right of screen, +y up, +z forward: the same
// left-handed axes as the world). ProjectionMatrix() maps view space to GL-style clip space
// (x, y, z in [-1, 1] after the divide, near plane at z = -1, w = view z). Screen pixels start at
// the bottom left; viewport coordinates run 0..1 from the bottom left.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;     // metres
  float farClip = 1000.f;    // metres
  LayerMask cullingMask = ~LayerMask{0};
  // Among cameras the highest depth is the main one (and renders last, over the others).
  float depth = 0.f;
  // Pixels it renders to; 0 x 0 means the host's screen (1080 x 1920 when there is no host).
  glm::ivec2 screenSizeOverride{0, 0};

  glm::vec2 ScreenSize() const;
  // Width over height.
  float Aspect() const;

  // World to view space: the inverse of the object's world position and rotation (scale ignored,
  // so a scaled parent never squashes the picture).
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // The ray through a screen pixel, starting on the near plane, unit direction.
  Ray ScreenPointToRay(glm::vec2 screenPixels) const;
  // x, y in 0..1 from the bottom left; z the distance along the view axis in metres (negative
  // behind the camera, where x and y come out mirrored).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // The same, x and y in pixels.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  // The enabled camera with the highest depth on an active object of the loaded scenes (the
  // earliest added among equals), or null.
  static Camera* Main();
};

}  // namespace engine
