// What the car looks like around its physical shell: painted panels below the belt line, glass
// between pillars above it, and a bodywork of bonnet, boot, bumpers, lights and wheels. Visuals
// only: the shell's colliders and the door's hinge are Car's.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

// A side of the cabin runs along z and has two windows (front and back door); an end runs along
// x and has one (windscreen, rear window).
enum class CabinWall { Side, End };

// Dresses one wall of the cabin whose box spans `low` to `high` in the car frame, as children of
// `wall`, whose origin is the box's centre (the door's too, as it stands closed).
void DressCabinWall(engine::Scene& scene, engine::SceneObject& wall, const glm::vec3& low,
                    const glm::vec3& high, CabinWall kind);

// The bodywork outside the shell, as children of a visual-only object under the car's root.
void DressCarBody(engine::Scene& scene, engine::SceneObject& root);

}  // namespace content
