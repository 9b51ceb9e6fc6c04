#include "app/ObjectScreenPosition.h"

namespace app {

std::optional<glm::vec2> DefaultScreenPosition(const engine::SceneObject& object) {
  (void)object;
  return std::nullopt;
}

}  // namespace app
