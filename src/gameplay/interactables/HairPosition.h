// Follows its anchor (the parent it was made under) as if it were still its child, without being
// one: at creation it leaves the parent, keeping its world pose, and after every frame it takes
// the pose it would have as a child at its first local position, unturned. Its own scale stays.
// The anchor's moves and turns of a frame show from that frame's end on.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class HairPosition : public engine::Component {
 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  engine::Ref<engine::SceneObject> _anchor;  // null for an object made at the roots: it stays put
  glm::vec3 _startLocalPos{0.f};
};
