// The doll's main body parts for the steps, and which way round the body lies. At creation it
// caps how fast the doll's bodies may spin and push out of the ground: the hair loosely, the
// body firmly.
#pragma once

#include "core/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class BodyRef : public MonoSingleton<BodyRef> {
 public:
  // The objects of those parts; each carries the part's rigid body.
  engine::Ref<engine::SceneObject> Head;
  engine::Ref<engine::SceneObject> Hips;
  engine::Ref<engine::SceneObject> Chest;

  // The head lies at a smaller world x than the chest: the mirrored cameras and hands apply.
  // False when either is missing.
  bool IsInverted() const;

 protected:
  void OnCreate() override;
};
