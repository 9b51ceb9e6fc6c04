/*
 * Prepares the main camera at creation, then polls the development keys each frame. Switching
 * needs only the virtual cameras, so it works without a main camera; the shakes need the one found
 * in OnCreate.
 */
#include "demo/CameraDemo.h"

#include "demo/DemoFrameRate.h"
#include "engine/log/Log.h"

void CameraDemo::OnCreate() {
  SetDemoFrameRate();
  m_MainCamera = MainCamera::Instance();
  if (MainCamera* camera = m_MainCamera.Get()) {
    camera->Init();
  } else {
    engine::Log::Error("CameraDemo: no MainCamera in the scene");
  }
}

void CameraDemo::SwitchCamera() {
  if (m_VirtualCams.empty()) return;
  // Wraps round: with three cameras, 2 is followed by 0. The check for an empty list above
  // prevents a modulo by zero.
  m_ActiveCamID = (m_ActiveCamID + 1) % static_cast<int>(m_VirtualCams.size());
  for (std::size_t i = 0; i < m_VirtualCams.size(); ++i) {
    if (engine::VirtualCamera* camera = m_VirtualCams[i].Get())
      camera->priority = static_cast<int>(i) == m_ActiveCamID ? 1 : 0;
  }
  engine::Log::Info("Camera " + std::to_string(m_ActiveCamID) + " is live");
}

void CameraDemo::OnFrame() {
  if (engine::DevelopmentKeyDown(kSwitchKey)) SwitchCamera();
  MainCamera* camera = m_MainCamera.Get();
  if (!camera) return;
  if (engine::DevelopmentKeyDown(kShakeKey)) {
    camera->Shake();
    engine::Log::Info("Camera shake: Default");
  }
  if (engine::DevelopmentKeyDown(kStrongShakeKey)) {
    camera->Shake("Strong");
    engine::Log::Info("Camera shake: Strong");
  }
}
