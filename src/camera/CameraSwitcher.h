// Keeps exactly one virtual camera of a list live: the object of camera _currentCamIndex is
// active, every other one inactive. Derived switchers override the hooks.
#pragma once

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraSwitcher : public engine::Component {
 public:
  int CurrentCamIndex() const { return _currentCamIndex; }
  void SetCurrentCamIndex(int index) { _currentCamIndex = index; }
  const std::vector<engine::Ref<engine::VirtualCamera>>& Cameras() const { return _cameras; }
  std::vector<engine::Ref<engine::VirtualCamera>>& Cameras() { return _cameras; }
  bool ForceCamera() const { return _forceCamera; }

  // Does nothing here.
  virtual void Refresh() {}
  virtual void UpdateCameras();
  // Out of range: an error in the log and the current camera stays.
  virtual void SetCameraIndex(int idx);

 protected:
  void OnFirstFrame() override { UpdateCameras(); }

  bool _forceCamera = false;
  std::vector<engine::Ref<engine::VirtualCamera>> _cameras;
  int _currentCamIndex = 0;
};
