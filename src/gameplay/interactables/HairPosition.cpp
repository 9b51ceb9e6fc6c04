#include "gameplay/interactables/HairPosition.h"

void HairPosition::OnCreate() {
  engine::SceneObject& self = Object();
  _anchor = self.Parent();
  _startLocalPos = GetTransform().LocalPosition();
  self.SetParent(nullptr, true);
}

void HairPosition::OnAfterFrame() {
  engine::SceneObject* anchor = _anchor.Get();
  if (!anchor) return;
  // Through the parent link rather than by hand, so that the pose is exactly a child's.
  engine::SceneObject& self = Object();
  self.SetParent(anchor, true);
  GetTransform().SetLocalPosition(_startLocalPos);
  GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  self.SetParent(nullptr, true);
}
