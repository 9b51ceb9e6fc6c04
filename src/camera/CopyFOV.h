// Gives CamTo the field of view of CamFrom every frame (an overlay camera that must match).
#pragma once

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CopyFOV : public engine::Component {
 public:
  engine::Ref<engine::Camera> CamFrom;
  engine::Ref<engine::Camera> CamTo;

 protected:
  void OnFrame() override {
    if (CamFrom && CamTo) CamTo->fieldOfView = CamFrom->fieldOfView;
  }
};
