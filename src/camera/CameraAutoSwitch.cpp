/*
 * Turns the screen's width / height into a blend weight and writes the resulting pose to the
 * virtual camera's object, on the first frame or whenever ApplyFor is called.
 */
#include "camera/CameraAutoSwitch.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"

float CameraAutoSwitch::BlendFor(glm::ivec2 screen) {
  if (screen.y <= 0) return 1.f;
  const float a = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  if (a < kTallAspect) return 0.f;
  if (a > kShortAspect) return 1.f;
  // The divisor is kShortAspect - kTallAspect, so the result runs from 0 to 1: 1080 x 2160 has an
  // aspect of 0.5 and a weight of about 0.42.
  return (a - kTallAspect) / 0.107606888f;
}

void CameraAutoSwitch::OnFirstFrame() {
  ApplyFor(engine::Host::Current().ScreenSize());
}

void CameraAutoSwitch::ApplyFor(glm::ivec2 screen) {
  engine::SceneObject* target = _virtualCamera.Get();
  const engine::SceneObject* tall = _cameraIphone11.Get();
  const engine::SceneObject* shortPose = _cameraIphone8.Get();
  if (!target || !tall || !shortPose) return;
  const float t = BlendFor(screen);
  const engine::Transform& a = tall->GetTransform();
  const engine::Transform& b = shortPose->GetTransform();
  engine::Transform& out = target->GetTransform();
  if (t <= 0.f || t >= 1.f) {
    const engine::Transform& pick = t <= 0.f ? a : b;
    out.SetPosition(pick.Position());
    out.SetRotation(pick.Rotation());
    return;
  }
  glm::quat qb = b.Rotation();
  // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
  if (glm::dot(a.Rotation(), qb) < 0.f) qb = -qb;
  out.SetPosition(glm::mix(a.Position(), b.Position(), t));
  out.SetRotation(glm::normalize(glm::lerp(a.Rotation(), qb, t)));
}
