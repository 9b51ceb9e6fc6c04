// Shows the body mesh's shapes on the dressed doll: the eyes shut as "eyes closed" grows and open
// wide with "startled face", the mouth opens with "mouth", and the shirt's torso swells with the
// breathing and the inflated lungs and flattens under a compression. Runs after every per-frame
// update and tween, so it shows the weights the steps set this frame.
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/anim/BlendShapeMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace content {

class BodyRig : public engine::Component {
 public:
  engine::Ref<engine::BlendShapeMesh> body;
  std::array<engine::Ref<engine::SceneObject>, 2> eyes;
  engine::Ref<engine::SceneObject> mouth;
  engine::Ref<engine::SceneObject> torso;

  // How much of an eye's height is left when it is shut, and how much wider a startled eye and
  // an open mouth get.
  static constexpr float kShutEye = 0.15f;
  static constexpr float kStartledEye = 1.35f;
  static constexpr float kOpenMouth = 2.6f;
  // The torso's thickness at full inflation and at full compression, times its own.
  static constexpr float kInflatedChest = 1.3f;
  static constexpr float kPressedChest = 0.75f;

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  std::array<glm::vec3, 2> m_EyeScale{};
  glm::vec3 m_MouthScale{1.f};
  glm::vec3 m_TorsoScale{1.f};
};

}  // namespace content
