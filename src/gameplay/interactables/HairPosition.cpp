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
  // The pose it would read as the anchor's child, to the bit: a child's position is the anchor's
  // transform of its local one, its rotation the anchor's times its own (here none), normalised.
  const engine::Transform& a = anchor->GetTransform();
  GetTransform().SetWorldPose(a.TransformPoint(_startLocalPos),
                              glm::normalize(a.Rotation() * glm::quat(1.f, 0.f, 0.f, 0.f)));
}
