// A flat marker in the world: a sprite of the sprite sheet, tinted, on a quad centred on its
// object. The quad faces its object's -z, so an unturned sprite reads the right way round to a
// camera looking along +z; LookAt turns it to face a point, and `facesCamera` keeps it facing the
// main camera's position whatever its object's rotation. Drawn blended over the meshes (depth
// tested, not written), seen from behind too.
#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class WorldSprite : public Component {
 public:
  WorldSprite() = default;
  explicit WorldSprite(std::string spriteName, Color tint = Color::White())
      : sprite(std::move(spriteName)), color(tint) {}

  std::string sprite = "circle";  // a SpriteSheet name; unknown names draw the white square
  Color color = Color::White();
  glm::vec2 size{1.f, 1.f};  // metres across and up, before the object's scale
  bool facesCamera = false;

  // Turns the object so that the sprite faces `point` (world space), its up as near world up as
  // it can be. A point at the sprite's own position changes nothing.
  void LookAt(const glm::vec3& point);

  // The quad's world corners, bottom left, bottom right, top right, top left as seen from the
  // front. With `facesCamera`, `cameraPosition` is the point faced (the object's rotation is not
  // used then, its scale is).
  std::array<glm::vec3, 4> WorldCorners(const glm::vec3& cameraPosition) const;
};

}  // namespace engine
