// Turns its object every frame to look at the main camera's position (its +z towards the camera).
#pragma once

#include "engine/scene/Component.h"

class BillBoard : public engine::Component {
 protected:
  void OnFrame() override;
};
