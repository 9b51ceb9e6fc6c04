// The marked area on the ground where the player lays the body: a trigger volume that makes the
// handles inside it valid. Its marking (Render) is hidden until the placement step shows it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class RagdollValidationArea : public engine::Component {
 public:
  // The visible marking of the area.
  engine::Ref<engine::SceneObject> Render;

  void Show();

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Component& other) override;
  void OnTriggerExit(engine::Component& other) override;
};
