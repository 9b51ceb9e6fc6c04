// Where a scene object appears on screen, for input scripts that tap an object by name.
#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

namespace app {

// The object's screen centre in pixels (origin bottom left), or none when it is not on screen
// or cannot be placed (no camera sees it, no UI rectangle).
using ScreenPositionResolver = std::function<std::optional<glm::vec2>(const engine::SceneObject&)>;

// The resolver the runner uses by default: a UI element's rectangle centre, or where the main
// camera sees a world object's origin (none when it is behind the camera or off screen).
std::optional<glm::vec2> DefaultScreenPosition(const engine::SceneObject& object);

// Where the main camera shows a world point, in pixels; none when no camera sees it on screen.
std::optional<glm::vec2> WorldScreenPosition(const glm::vec3& world);

}  // namespace app
