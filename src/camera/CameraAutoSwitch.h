// Picks a virtual camera's pose once, before its first frame, by the screen's shape: the tall
// pose (_cameraIphone11) for screens narrower than 0.454612017 (width / height), the short pose
// (_cameraIphone8) for screens wider than 750 / 1334, and a blend of the two in between.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CameraAutoSwitch : public engine::Component {
 public:
  static constexpr float kTallAspect = 0.454612017f;
  static constexpr float kShortAspect = 0.562218904f;  // 750 / 1334

  engine::Ref<engine::SceneObject> _virtualCamera;
  engine::Ref<engine::SceneObject> _cameraIphone11;  // the pose for tall screens
  engine::Ref<engine::SceneObject> _cameraIphone8;   // the pose for short screens

  engine::SceneObject* VirtualCamera() const { return _virtualCamera.Get(); }
  engine::SceneObject* CameraIphone11() const { return _cameraIphone11.Get(); }
  engine::SceneObject* CameraIphone8() const { return _cameraIphone8.Get(); }

  // How far towards the short pose a screen of that size is: 0 tall, 1 short.
  static float BlendFor(glm::ivec2 screen);
  // Poses _virtualCamera for a screen of that size.
  void ApplyFor(glm::ivec2 screen);

 protected:
  void OnFirstFrame() override;
};
