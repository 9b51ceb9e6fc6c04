// Frames a set of points by sliding a camera rig between a close and a wide pose, one _speed step
// a frame, and remembers the zoom for the next level ("last_cam_zoom").
//
//   each frame, until done      action
//   a point out of view         widen by _speed (up to 1), pose the rig
//   all in, too centred         (continuous only) close in by _speed (down to 0), pose the rig
//   settled                     after 0.1 s of real time: store the zoom; done unless continuous
//
// "Out of view" is outside the screen less _widthTolerance / _heightTolerance at each side, or
// behind the camera; "too centred" is inside the inner 80 %. The rig's pose is written only on
// adjusting frames: a framing that is settled from the start leaves the scene's pose alone.
#pragma once

#include "camera/CameraBounds.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraAutoFocus : public engine::Component {
 public:
  static constexpr const char* kZoomKey = "last_cam_zoom";

  engine::Ref<CameraBounds> _bounds;
  engine::Ref<engine::Camera> _cam;
  engine::Ref<engine::SceneObject> _camTransform;
  engine::Ref<engine::SceneObject> _closeCamTransform;
  engine::Ref<engine::SceneObject> _largeCamTransform;
  bool _keepValueBetweenLevels = true;
  float _widthTolerance = 0.2f;
  float _heightTolerance = 0.2f;
  float _speed = 0.05f;  // zoom per adjusting frame
  float _cameraZoomAdvancement = 1.f;  // 0 = the close pose, 1 = the wide one
  bool _continuousRecalculation = false;

  bool Done() const { return _done; }
  // Every call logs "All in view : True" or "... False".
  bool AreBoundsInVew() const;
  bool AreBoundsTooCentered() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ApplyPose();
  template <class Outside>
  bool AllInside(Outside&& outside) const;

  bool _done = false;
};
