/*
 * Picks the live virtual camera once a frame and poses the Camera on the brain's own object from
 * it, easing over when the choice changes. UpdateAll reaches the enabled brains; UpdateCameras
 * then chooses, starts or advances the blend, works out the pose and applies it. The last pose is
 * kept between frames: the next blend starts from it, and it goes on being applied while no
 * virtual camera is live.
 */
#include "engine/camera/CameraBrain.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/scene/Transform.h"

namespace engine {

float CameraBrain::BlendFraction() const {
  // No blend counts as a finished one, which also keeps a zero duration out of the division.
  if (!m_Blending || m_BlendDurationUs <= 0) return 1.f;
  return static_cast<float>(static_cast<double>(m_BlendElapsedUs) /
                            static_cast<double>(m_BlendDurationUs));
}

VirtualCamera* CameraBrain::ChooseLive() {
  m_Candidates.clear();
  if (LoadedScenes* scenes = Object().GetScene().Owner()) scenes->FindAll(m_Candidates);
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : m_Candidates) {
    if (!v->IsCandidate()) continue;
    // Runs for every candidate, not just the winner, and before the comparison.
    v->TrackTargets();
    // At equal priority the higher EnabledOrder wins: orders 3 and 7 choose the 7.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->EnabledOrder() > best->EnabledOrder()))
      best = v;
  }
  m_Candidates.clear();
  return best;
}

void CameraBrain::UpdateCameras(const Clock& clock) {
  // A second call in the same frame must not add the frame's time to the blend again.
  if (clock.FrameCount() == m_LastFrame) return;
  m_LastFrame = clock.FrameCount();
  const Microseconds deltaUs = ignoreTimeScale ? clock.UnscaledDeltaUs() : clock.DeltaUs();

  VirtualCamera* live = ChooseLive();
  // If m_Live already reads null, the pointers match when nothing replaces it; m_HadLive still
  // reveals the loss.
  const bool changed = live != m_Live.Get() || (live == nullptr && m_HadLive);
  if (changed) {
    // The first live camera, or one that follows a gap with none, cuts straight in.
    const bool blend = live && m_HadLive && m_HasPose && defaultBlendSeconds > 0.f;
    m_Live = live;
    m_HadLive = live != nullptr;
    m_Blending = blend;
    if (blend) {
      // The pose last shown, perhaps itself halfway through a blend, so an interrupted blend turns
      // without a jump.
      m_BlendFrom = m_Pose;
      m_BlendElapsedUs = 0;
      m_BlendDurationUs = ToMicroseconds(defaultBlendSeconds);
    }
  } else if (m_Blending) {
    m_BlendElapsedUs += deltaUs;
  }

  if (live) {
    if (CameraNoise* noise = live->GetComponent<CameraNoise>(); noise && noise->Enabled())
      noise->Advance(static_cast<float>(ToSeconds(deltaUs)), clock.FrameCount());
    const CameraPose target = live->Pose();
    // Checked before mixing, so the last step lands exactly on the target: 0.5 s at 20 ms a frame
    // ends on the 25th frame after the change.
    if (m_Blending && m_BlendElapsedUs >= m_BlendDurationUs) m_Blending = false;
    m_Pose = m_Blending ? MixPoses(m_BlendFrom, target, EaseInOut(BlendFraction())) : target;
    m_HasPose = true;
  } else {
    m_Blending = false;
  }
  if (m_HasPose) ApplyToCamera();

  // Last, so that listeners see the new live camera and the pose it starts from.
  if (changed) OnLiveCameraChanged.Notify(live);
}

void CameraBrain::ApplyToCamera() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) {
    if (!m_WarnedNoCamera)
      Log::Warning("CameraBrain on \"" + Name() + "\" has no Camera on its object to pose");
    m_WarnedNoCamera = true;
    return;
  }
  Transform& t = camera->GetTransform();
  t.SetPosition(m_Pose.position);
  t.SetRotation(m_Pose.rotation);
  // Overwritten on each update, so a field of view set directly on the Camera doesn't last.
  camera->fieldOfView = m_Pose.fieldOfView;
}

void CameraBrain::UpdateAll(LoadedScenes& scenes, const Clock& clock) {
  // Kept between calls so that the per-frame pass allocates nothing once it has grown.
  static std::vector<CameraBrain*> brains;
  brains.clear();
  scenes.FindAll(brains);
  for (CameraBrain* brain : brains) {
    if (brain->Enabled()) brain->UpdateCameras(clock);
  }
  brains.clear();
}

}  // namespace engine
