/*
 * Drives the noise gains of the live virtual camera from a table of shake profiles. Init fills the
 * table and subscribes to the brain, whose change event calls SetActiveVirtualCamera to choose the
 * target. Shake copies a profile's numbers into the running state, and OnFrame fades and ends it.
 * The gains are written through SetGains, which does nothing without a target.
 */
#include "camera/MainCamera.h"

#include "engine/host/Host.h"
#include "engine/log/Log.h"

void MainCamera::OnCreate() {
  Init();
}

void MainCamera::OnDestroyed() {
  StopWatchingBrain();
}

// May run twice, from OnDestroyed and then from the destructor; the second call finds an empty
// reference and does nothing.
void MainCamera::StopWatchingBrain() {
  // A brain already freed took our handler with it.
  if (engine::CameraBrain* brain = m_Watch.brain.Get())
    brain->OnLiveCameraChanged.Unsubscribe(m_Watch.id);
  m_Watch.brain.Reset();
  m_Watch.id = 0;
}

void MainCamera::WatchBrain() {
  engine::CameraBrain* brain = m_VirtualCameraSystem.Get();
  // Already subscribed to this brain: a repeated Init must not add a second handler, or one camera
  // change would run it twice.
  if (brain && brain == m_Watch.brain.Get()) return;
  StopWatchingBrain();
  if (!brain) return;
  m_Watch.brain = brain;
  // The handler captures `this`: it is removed before this component is freed.
  m_Watch.id = brain->OnLiveCameraChanged.Subscribe(
      [this](engine::VirtualCamera*) { SetActiveVirtualCamera(); });
}

void MainCamera::Init() {
  m_Camera = GetComponent<engine::Camera>();
  WatchBrain();

  // Rebuilt from nothing, so that a second Init does not find its own entries again.
  m_ShakeProfilesDict.clear();
  m_ShakeProfilesDict.insert_or_assign(m_DefaultShake.ID, m_DefaultShake.Profile);
  for (const ShakeProfileID& entry : m_AdditionalShakes) {
    if (m_ShakeProfilesDict.contains(entry.ID)) {
      engine::Log::Warning("The Shake Profile \"" + entry.ID +
                           "\" can't be added because the profile list already contains this ID");
      continue;
    }
    m_ShakeProfilesDict.emplace(entry.ID, entry.Profile);
  }
  ResetNoise();
  // The brain may have picked its live camera before we listened.
  if (!m_VirtualCamera && m_VirtualCameraSystem && m_VirtualCameraSystem->LiveCamera())
    SetActiveVirtualCamera();
}

void MainCamera::SetGains(float amplitude, float frequency) {
  if (!m_VirtualCamera) return;
  if (engine::CameraNoise* noise = m_NoiseModule.Get()) {
    noise->amplitudeGain = amplitude;
    noise->frequencyGain = frequency;
  }
}

void MainCamera::Shake(std::string_view id) {
  const auto found = m_ShakeProfilesDict.find(id);
  if (found == m_ShakeProfilesDict.end()) return;
  const ShakeProfile* profile = found->second.get();
  // A shake already running goes on, since none of its state has been overwritten yet.
  if (!profile) {
    engine::Log::Warning("The Shake Profile \"" + found->first + "\" has no profile data");
    return;
  }
  m_HasToShake = true;
  m_Duration = profile->ShakeDuration;
  m_StartAmplitude = profile->ShakeAmplitude;
  m_StartFrequency = profile->ShakeFrequency;
  m_IsFadingOut = profile->IsFadingOut;
  m_ElapsedTime = 0.f;
  SetGains(m_StartAmplitude, m_StartFrequency);
}

void MainCamera::OnFrame() {
  if (!m_VirtualCamera || !m_NoiseModule || !m_HasToShake) return;
  // A profile with a duration of 0 ends here, the first time OnFrame gets this far.
  if (m_ElapsedTime >= m_Duration) {
    ResetNoise();
    return;
  }
  if (m_IsFadingOut) {
    // With a profile of 1 s, amplitude 0.1 and frequency 3, the gains 0.25 s in are 0.075 and
    // 2.25. The time advances only afterwards, so the first frame keeps full strength.
    m_Percent = m_Duration > 0.f ? m_ElapsedTime / m_Duration : 1.f;
    SetGains(m_StartAmplitude + (0.f - m_StartAmplitude) * m_Percent,
             m_StartFrequency + (0.f - m_StartFrequency) * m_Percent);
  }
  m_ElapsedTime += engine::Time().DeltaTime();
}

void MainCamera::ResetNoise() {
  m_ElapsedTime = 0.f;
  m_HasToShake = false;
  SetGains(0.f, 0.f);
}

void MainCamera::SetActiveVirtualCamera() {
  // Must come before the references change: SetGains writes to the noise module still held, and
  // the old camera would otherwise keep its gains.
  if (m_VirtualCamera) ResetNoise();
  engine::CameraBrain* brain = m_VirtualCameraSystem.Get();
  engine::VirtualCamera* live = brain ? brain->LiveCamera() : nullptr;
  m_VirtualCamera = live;
  m_NoiseModule = live ? live->GetComponent<engine::CameraNoise>() : nullptr;
}
