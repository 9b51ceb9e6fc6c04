/*
 * Sets the spin and push-out caps in one walk down the doll's hierarchy at creation; the lie of
 * the body is worked out from live positions at each call.
 */
#include "gameplay/body/BodyRef.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/body/Hair.h"

namespace {

// Inactive children are skipped with everything below them, so bodies there keep the caps they
// had.
void CapBodies(const engine::SceneObject& object) {
  if (auto* body = object.GetComponent<engine::RigidBody>()) {
    const bool hair = object.GetComponent<Hair>() != nullptr;
    body->maxAngularVelocity = hair ? 60.f : 30.f;
    body->maxDepenetrationVelocity = hair ? 0.1f : 1.f;
  }
  for (const engine::SceneObject* child : object.Children())
    if (child->ActiveInHierarchy()) CapBodies(*child);
}

}  // namespace

void BodyRef::OnCreate() {
  CapBodies(Object());
}

bool BodyRef::IsInverted() const {
  const engine::SceneObject* head = Head.Get();
  const engine::SceneObject* chest = Chest.Get();
  if (!head || !chest) return false;
  return head->GetTransform().Position().x < chest->GetTransform().Position().x;
}
