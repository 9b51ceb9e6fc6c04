// The rescuer's two hands: kinematic, collider-free bodies dressed as hands (palm, fingers, thumb,
// a sleeve rising back towards the rescuer), moved by the first-aid steps (breaths, chest
// compressions) and never pushing the doll themselves.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

struct HandsParts {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::SceneObject> left;
  engine::Ref<engine::SceneObject> right;

  // Stacks the hands palm down over `chestPosition` (world), heel of the lower hand just above
  // it and the other hand on top, fingers across the chest towards the hands root's +x. Mirrored,
  // for a rescuer on the other side: the fingers point to -x and the hands swap places.
  // Teleports them (they push nothing, so there is nothing to glide through).
  void PlaceHands(const glm::vec3& chestPosition, bool mirrored) const;
};

// Builds the hands under `parent` (or as a root of `scene`), side by side at the parent's origin.
HandsParts BuildHands(engine::Scene& scene, engine::SceneObject* parent);

// Heights of the hands above the chest point when placed (m): the palm is kHandThickness thick.
inline constexpr float kHandThickness = 0.03f;
inline constexpr float kLowerHandLift = 0.5f * kHandThickness;
inline constexpr float kUpperHandLift = 1.5f * kHandThickness + 0.005f;

}  // namespace content
