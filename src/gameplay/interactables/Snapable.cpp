#include "gameplay/interactables/Snapable.h"

#include <cmath>

#include "engine/host/Environment.h"
#include "engine/scene/Transform.h"

float Snapable::SnapTo(float a, float snap) {
  // A zero grid would write NaN into the object's position.
  if (snap == 0.f) return a;
  // nearbyint rounds in the current mode, which is to nearest with halves to even.
  return std::nearbyint(a / snap) * snap;
}

void Snapable::OnFrame() {
  if (!engine::Environment::InsideEditor()) return;
  engine::Transform& pose = GetTransform();
  const glm::vec3 at = pose.Position();
  pose.SetPosition({SnapTo(at.x, snapValue), SnapTo(at.y, snapValue), zPosition});
}
