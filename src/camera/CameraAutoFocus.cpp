/*
 * Projects the framed points into the camera's viewport, tests them against two margins, and moves
 * one zoom value that ApplyPose turns into the rig's pose. OnFirstFrame may load that value from
 * the store; OnFrame adjusts it and writes it back once the framing has settled. The test runs
 * before the step, so the effect of a step is first seen by the next frame's test.
 */
#include "camera/CameraAutoFocus.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"
#include "engine/log/Log.h"

void CameraAutoFocus::OnFirstFrame() {
  // With nothing stored yet the zoom starts at 0, the close pose, whatever the field held, so a
  // first level widens from there.
  if (_keepValueBetweenLevels) _cameraZoomAdvancement = engine::Store().GetFloat(kZoomKey, 0.f);
}

template <class Outside>
bool CameraAutoFocus::AllInside(Outside&& outside) const {
  const CameraBounds* bounds = _bounds.Get();
  const engine::Camera* cam = _cam.Get();
  // Without bounds or a camera the answer is true, as for an empty list, so OnFrame does not widen
  // for them.
  if (!bounds || !cam) return true;
  for (const auto& point : bounds->BoundsObject()) {
    if (!point) continue;
    if (outside(cam->WorldToViewportPoint(point->GetTransform().Position()))) return false;
  }
  return true;
}

bool CameraAutoFocus::AreBoundsInVew() const {
  const bool inView = AllInside([this](const glm::vec3& v) {
    // With the default 0.2 a point at x = 0.85 is out, since 0.85 > 1 - 0.2. A point behind the
    // camera needs the z test, as its x and y alone could still look in range.
    return v.x < _widthTolerance || v.x > 1.f - _widthTolerance || v.z < 0.f ||
           v.y < _heightTolerance || v.y > 1.f - _heightTolerance;
  });
  engine::Log::Info(std::string("All in view : ") + (inView ? "True" : "False"));
  return inView;
}

bool CameraAutoFocus::AreBoundsTooCentered() const {
  return AllInside([](const glm::vec3& v) {
    return v.z < 0.f || v.y < 0.1f || v.x > 0.9f || v.x < 0.1f || v.y > 0.9f;
  });
}

void CameraAutoFocus::OnFrame() {
  if (_done) return;
  if (!AreBoundsInVew()) {
    if (_cameraZoomAdvancement < 1.f) _cameraZoomAdvancement += _speed;
    ApplyPose();
  } else if (_continuousRecalculation && AreBoundsTooCentered()) {
    if (_cameraZoomAdvancement > 0.f) _cameraZoomAdvancement -= _speed;
    ApplyPose();
  } else if (engine::Time().UnscaledTime() > 0.1) {
    if (_keepValueBetweenLevels) engine::Store().SetFloat(kZoomKey, _cameraZoomAdvancement);
    if (!_continuousRecalculation) _done = true;
  }
}

void CameraAutoFocus::ApplyPose() {
  engine::SceneObject* rig = _camTransform.Get();
  const engine::SceneObject* close = _closeCamTransform.Get();
  const engine::SceneObject* wide = _largeCamTransform.Get();
  if (!rig || !close || !wide) return;
  const float t = _cameraZoomAdvancement;
  const engine::Transform& a = close->GetTransform();
  const engine::Transform& b = wide->GetTransform();
  // A linear quaternion blend, normalised (the transform normalises what it is given).
  glm::quat qb = b.Rotation();
  if (glm::dot(a.Rotation(), qb) < 0.f) qb = -qb;  // the short way round
  rig->GetTransform().SetRotation(glm::normalize(glm::lerp(a.Rotation(), qb, t)));
  rig->GetTransform().SetPosition(glm::mix(a.Position(), b.Position(), t));
}
