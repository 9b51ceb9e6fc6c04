#include "app/ObjectScreenPosition.h"

#include "engine/camera/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRectangle.h"

namespace app {

std::optional<glm::vec2> DefaultScreenPosition(const engine::SceneObject& object) {
  // A UI element: the centre of its rectangle.
  if (const auto* rect = object.GetComponent<engine::LayoutRectangle>()) {
    const engine::Rect r = rect->ScreenRect();
    return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
  // A world object: where the main camera sees its origin.
  return WorldScreenPosition(object.GetTransform().Position());
}

std::optional<glm::vec2> WorldScreenPosition(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const glm::vec3 p = camera->WorldToScreenPoint(world);
  const glm::vec2 size = camera->ScreenSize();
  if (p.z <= 0.f || p.x < 0.f || p.y < 0.f || p.x > size.x || p.y > size.y) return std::nullopt;
  return glm::vec2(p.x, p.y);
}

}  // namespace app
