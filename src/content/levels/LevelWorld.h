// The world of a level scene: the sky and light, the ground, the person (on the ground, or on the
// seat of a car), the main camera and the overview camera that shows the scene between steps.
#pragma once

#include <optional>

#include "content/doll/Car.h"
#include "content/doll/Doll.h"
#include "content/levels/LevelDesign.h"
#include "engine/anim/BlendShapeMesh.h"
#include "engine/scene/Scene.h"

namespace content {

struct LevelWorld {
  engine::Ref<engine::SceneObject> root;
  DollParts doll;
  std::optional<CarParts> car;
  engine::Ref<engine::SceneObject> mainCamera;
};

// Where the person lies in a level without a car: the doll's root on the ground, head towards +x
// (or -x when the design lies inverted), kDollOffsetX from the origin the same way, so that the
// chest lies 0.45 m from the origin, where the mirrored compressions put the hands.
inline constexpr float kDollYaw = 90.f;
inline constexpr float kDollOffsetX = 0.09f;

LevelWorld BuildLevelWorld(engine::Scene& scene, const LevelDesign& design);

}  // namespace content
