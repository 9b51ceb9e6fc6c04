// The demo's cameras: at creation it sets up the main camera (its shake profiles); then, in
// development builds, key S makes the next virtual camera of m_VirtualCams live (priority 1, every
// other 0; the brain blends to it), D shakes the live camera with the "Default" profile and F with
// the "Strong" one.
#pragma once

#include <vector>

#include "camera/MainCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraDemo : public engine::Component {
 public:
  std::vector<engine::Ref<engine::VirtualCamera>> m_VirtualCams;

  static constexpr const char* kSwitchKey = "S";
  static constexpr const char* kShakeKey = "D";
  static constexpr const char* kStrongShakeKey = "F";

  int ActiveCamID() const { return m_ActiveCamID; }
  // What key S does.
  void SwitchCamera();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  int m_ActiveCamID = 0;
  engine::Ref<MainCamera> m_MainCamera;
};
