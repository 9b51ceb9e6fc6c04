/*
 * Turns the object by an angle proportional to the frame's time, either around another object or
 * in place.
 */
#include "utils/AutoRotate.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"
#include "engine/math/Euler.h"
#include "engine/scene/Transform.h"

void AutoRotate::OnFrame() {
  Turn(engine::Time().DeltaTime());
}

void AutoRotate::Turn(float dt) {
  engine::Transform& t = GetTransform();
  if (engine::SceneObject* c = center.Get()) {
    // No axis, no orbit (normalising a zero axis would make the pose NaN).
    if (glm::length(rotation) <= 0.f) return;
    // Only the length of `speed` counts here: (3, 4, 0) gives 5 degrees per second.
    const glm::quat q =
        glm::angleAxis(glm::radians(glm::length(speed) * dt), glm::normalize(rotation));
    const glm::vec3 pivot = c->GetTransform().Position();
    // Rotating the offset from the pivot keeps the distance to it.
    t.SetPosition(pivot + q * (t.Position() - pivot));
    t.SetRotation(q * t.Rotation());
    return;
  }
  t.SetLocalRotation(t.LocalRotation() * engine::QuatFromEuler(rotation * dt * speed));
}
