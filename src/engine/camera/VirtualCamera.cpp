/*
 * Numbers cameras as they are enabled, moves their objects after the targets and reads poses back.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraNoise.h"
#include "engine/scene/Transform.h"

namespace engine {

void VirtualCamera::OnEnabled() {
  m_EnabledOrder = ++s_LastEnabledOrder;
}

void VirtualCamera::TrackTargets() {
  Transform& t = GetTransform();
  if (SceneObject* target = follow.Get())
    t.SetPosition(target->GetTransform().Position() + followOffset);
  // Turned after the move, so the facing is worked out from the new position.
  if (SceneObject* target = lookAt.Get()) t.LookAt(target->GetTransform().Position());
}

CameraPose VirtualCamera::Pose() const {
  const Transform& t = GetTransform();
  CameraPose pose{t.Position(), t.Rotation(), fieldOfView};
  // The shake goes on the copy, never into the transform, so it cannot build up.
  if (const CameraNoise* noise = GetComponent<CameraNoise>(); noise && noise->Enabled())
    noise->ApplyTo(pose);
  return pose;
}

}  // namespace engine
