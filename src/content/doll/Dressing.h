// Visual children in primitive shapes, for dressing the doll, the hands and the car: a mesh and
// nothing else (no body, no collider), so they never change how anything moves.
#pragma once

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

// A shape of `size` metres (the extents of its own box: for a capsule or cylinder, its diameters
// in x and z and its length along y) centred at `centre` in the parent's frame, turned by
// `eulerDegrees`.
engine::SceneObject& AddShape(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              engine::PrimitiveShape shape, const glm::vec3& centre,
                              const glm::vec3& size, engine::Color colour,
                              const glm::vec3& eulerDegrees = {});

// A capsule (or cylinder) from `from` to `to` in the parent's frame, ends included, `diameter`
// across.
engine::SceneObject& AddStrut(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                              engine::PrimitiveShape shape, const glm::vec3& from,
                              const glm::vec3& to, float diameter, engine::Color colour);

}  // namespace content
