// The brain on the real camera's object: picks the live virtual camera every camera update, blends
// to it when it changes, and poses the camera (its object and its field of view) from the result.
//
//   before            after a change of live camera
//   nothing was live  cut: the camera jumps to the new one
//   a camera was live blend from the last pose shown, over defaultBlendSeconds, eased in-out
//   a blend was going a new blend from the current blended pose
//   none is live now  the camera stays where it was; the next one to go live is a cut
//
// The blend target is the live camera's pose of each frame, so a moving target is tracked.
// OnLiveCameraChanged is raised once per change (null when none is left), as the blend starts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Clock.h"

namespace engine {

class Camera;
class LoadedScenes;
class VirtualCamera;

class CameraBrain : public Component {
 public:
  float defaultBlendSeconds = 2.f;  // 0 or less: every change is a cut
  bool ignoreTimeScale = false;     // blend and shake on unscaled time (pause menus)

  // Once per frame (a second call in the same frame does nothing), at the host's camera step.
  void UpdateCameras(const Clock& clock);
  // UpdateCameras for every enabled brain on an active object of `scenes`.
  static void UpdateAll(LoadedScenes& scenes, const Clock& clock);

  VirtualCamera* LiveCamera() const { return m_Live.Get(); }
  bool IsBlending() const { return m_Blending; }
  // 0..1 through the running blend (uneased), 1 when none runs.
  float BlendFraction() const;
  // The pose given to the camera at the last update.
  const CameraPose& CurrentPose() const { return m_Pose; }

  Event<VirtualCamera*> OnLiveCameraChanged;

 private:
  // Moves every candidate after its targets and returns the best of them.
  VirtualCamera* ChooseLive();
  void ApplyToCamera();

  Ref<VirtualCamera> m_Live;
  bool m_HadLive = false;  // a camera was live at the last update (it may be gone since)
  bool m_HasPose = false;
  CameraPose m_Pose;
  CameraPose m_BlendFrom;
  bool m_Blending = false;
  Microseconds m_BlendElapsedUs = 0;
  Microseconds m_BlendDurationUs = 0;
  std::int64_t m_LastFrame = -1;
  bool m_WarnedNoCamera = false;
  std::vector<VirtualCamera*> m_Candidates;  // reused every update
};

}  // namespace engine
