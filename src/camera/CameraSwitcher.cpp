/*
 * Applies the current index by switching the cameras' objects on and off; a null entry is skipped
 * but keeps its index.
 */
#include "camera/CameraSwitcher.h"

#include <string>

#include "engine/log/Log.h"

void CameraSwitcher::UpdateCameras() {
  for (std::size_t i = 0; i < _cameras.size(); ++i) {
    if (engine::VirtualCamera* camera = _cameras[i].Get())
      camera->Object().SetActive(static_cast<int>(i) == _currentCamIndex);
  }
}

void CameraSwitcher::SetCameraIndex(int idx) {
  if (idx < 0 || idx >= static_cast<int>(_cameras.size())) {
    engine::Log::Error("CameraSwitch don't have a camera with index : " + std::to_string(idx));
    return;
  }
  _currentCamIndex = idx;
  // This call is virtual, so a derived switcher's override runs here too.
  UpdateCameras();
}
