// Spins its object every frame (scaled time):
//   no centre   turned in its own axes by (rotation x speed) degrees per second, per axis
//   a centre    orbits the centre's world position about the world axis `rotation`, at |speed|
//               degrees per second, turning with the orbit
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class AutoRotate : public engine::Component {
 public:
  glm::vec3 rotation{0.f};
  glm::vec3 speed{1.f};
  engine::Ref<engine::SceneObject> center;

 protected:
  void OnFrame() override;
  // One frame's turn of `dt` seconds; derived spinners may turn otherwise.
  virtual void Turn(float dt);
};
