#include "app/ObjectScreenPosition.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRectangle.h"

namespace app {

std::optional<glm::vec2> DefaultScreenPosition(const engine::SceneObject& object) {
  // A UI element: the centre of its rectangle. World objects join once the cameras exist.
  if (const auto* rect = object.GetComponent<engine::LayoutRectangle>()) {
    const engine::Rect r = rect->ScreenRect();
    return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
  return std::nullopt;
}

}  // namespace app
