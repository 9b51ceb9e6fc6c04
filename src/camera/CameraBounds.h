// The points a camera must keep in view (CameraAutoFocus): the hand-picked list when
// _manualSetUp, else the scene's own list.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CameraBounds : public engine::Component {
 public:
  bool _manualSetUp = false;
  std::vector<engine::Ref<engine::SceneObject>> _boundsObject;
  std::vector<engine::Ref<engine::SceneObject>> _manualBoundsObject;

  const std::vector<engine::Ref<engine::SceneObject>>& BoundsObject() const {
    return _manualSetUp ? _manualBoundsObject : _boundsObject;
  }
};
