// The game's main camera: owns the shake profiles and shakes whichever virtual camera the brain
// has live (a missed heart compression shakes it with the "Default" profile).
//
//   state        per frame (only with a live virtual camera that has a CameraNoise)
//   idle         nothing
//   shaking      gains from the profile, fading linearly to 0 when the profile fades out
//   time is up   gains back to 0, idle
//
// A shake while another runs replaces it. When the brain's live camera changes, the old camera's
// gains are zeroed, the running shake stops, and later shakes go to the new camera.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/ShakeProfile.h"
#include "core/MonoSingleton.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"

class MainCamera : public MonoSingleton<MainCamera> {
 public:
  MainCamera() = default;
  MainCamera(const MainCamera&) = default;
  // Drops the handler also when freed without OnDestroyed (never created, or torn down).
  ~MainCamera() override { StopWatchingBrain(); }

  struct ShakeProfileID {
    std::string ID = "ShakeProfil_0";
    std::shared_ptr<const ShakeProfile> Profile;
  };

  // Set up by the scene.
  engine::Ref<engine::CameraBrain> m_VirtualCameraSystem;
  ShakeProfileID m_DefaultShake;  // its ID is expected to be "Default"
  std::vector<ShakeProfileID> m_AdditionalShakes;

  // The engine camera on this object (known after Init).
  engine::Camera* Camera() const { return m_Camera.Get(); }

  // Finds the camera, rebuilds the profile table (the default first, then the additional ones in
  // order, a repeated ID skipped with a warning) and stops any shake. Runs at creation; call it
  // again after changing the fields above.
  void Init();
  void Shake() { Shake("Default"); }
  // Unknown IDs do nothing.
  void Shake(std::string_view id);
  void ResetNoise();
  // Zeroes the shake on the current virtual camera, then takes the brain's live one as the target.
  void SetActiveVirtualCamera();

  bool HasToShake() const { return m_HasToShake; }
  float ElapsedTime() const { return m_ElapsedTime; }
  engine::VirtualCamera* ShakenCamera() const { return m_VirtualCamera.Get(); }
  engine::CameraNoise* NoiseModule() const { return m_NoiseModule.Get(); }
  const std::map<std::string, std::shared_ptr<const ShakeProfile>, std::less<>>& Profiles() const {
    return m_ShakeProfilesDict;
  }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  // Subscribes to the brain's live-camera changes, dropping the old brain if it changed.
  void WatchBrain();
  void SetGains(float amplitude, float frequency);

  engine::Ref<engine::Camera> m_Camera;
  bool m_HasToShake = false;
  std::map<std::string, std::shared_ptr<const ShakeProfile>, std::less<>> m_ShakeProfilesDict;
  engine::Ref<engine::VirtualCamera> m_VirtualCamera;
  engine::Ref<engine::CameraNoise> m_NoiseModule;
  float m_ElapsedTime = 0.f;  // seconds of scaled time into the shake
  bool m_IsFadingOut = true;
  float m_Duration = 0.f;
  float m_StartAmplitude = 0.f;
  float m_StartFrequency = 0.f;
  float m_Percent = 0.f;

  // Our handler on a brain's OnLiveCameraChanged. A copy (from an object template) starts with
  // none: the handler belongs to the original, and the copy subscribes for itself.
  struct BrainWatch {
    engine::Ref<engine::CameraBrain> brain;
    engine::SubscriptionId id = 0;
    BrainWatch() = default;
    BrainWatch(const BrainWatch&) {}
    BrainWatch& operator=(const BrainWatch&) { return *this; }
  };
  void StopWatchingBrain();

  BrainWatch m_Watch;
};
