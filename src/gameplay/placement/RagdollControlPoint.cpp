/*
 * Moves a handle between riding on its limb and pulling it by a spring. While unconnected, an
 * active handle is teleported to the limb every frame; Connect stops that, and MoveTowardPoint
 * then steps the rigid body towards the dragged point. _pendingMove bridges frames and physics
 * steps, holding the requested position until a step or a jump clears it. Changes of the connected
 * or valid state end in Recolor, which keeps both markers the same colour.
 */
#include "gameplay/placement/RagdollControlPoint.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/host/Host.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace {

void SetColliderEnabled(engine::SceneObject& object, bool enabled) {
  if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

}  // namespace

engine::Color RagdollControlPoint::CurrentColor() const {
  // Valid wins over held: a grabbed handle inside the area shows ValidColor.
  if (_valid) return ValidColor;
  return _connected ? SelectedColor : NormalColor;
}

void RagdollControlPoint::Recolor() {
  const engine::Color color = CurrentColor();
  if (_marker) _marker->material.color = color;
  if (SpriteRenderer) SpriteRenderer->color = color;
}

void RagdollControlPoint::OnCreate() {
  _rigidbody = GetComponent<engine::RigidBody>();
  _joint = GetComponent<engine::SpringJoint>();
  std::vector<engine::MeshRenderer*> renderers;
  for (engine::SceneObject* child : Object().Children()) {
    auto* renderer = child->GetComponentInChildren<engine::MeshRenderer>(true);
    if (renderer) {
      _marker = renderer;
      break;
    }
  }
  Recolor();
  if (!Active) {
    // Invisible: the flat marker goes too.
    if (_marker) _marker->SetEnabled(false);
    SetColliderEnabled(Object(), false);
    if (SpriteRenderer) SpriteRenderer->Object().SetActive(false);
  }
  JumpToLimb();
}

glm::vec3 RagdollControlPoint::BodyPosition() const {
  return _pendingMove ? *_pendingMove : GetTransform().Position();
}

void RagdollControlPoint::JumpToLimb() {
  if (!ConnectedBody) return;
  // A move left pending would make BodyPosition report the old target instead of the limb.
  _pendingMove.reset();
  GetTransform().SetPosition(ConnectedBody->GetTransform().Position());
}

void RagdollControlPoint::OnPhysicsStep() {
  // The step about to run carries out the move: from now on the transform tells where it is.
  _pendingMove.reset();
}

void RagdollControlPoint::OnFrame() {
  if (RecordMode) {
    if (ForceConnection && !_connected) Connect();
    if (!ForceConnection && _connected) Unconnect();
  }
  if (SpriteRenderer) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
      SpriteRenderer->LookAt(camera->GetTransform().Position());
    }
  }
  // A held handle must not jump, or each frame would undo the drag.
  if (!_connected && Active) JumpToLimb();
}

void RagdollControlPoint::Connect() {
  JumpToLimb();
  if (_joint) _joint->connectedBody = ConnectedBody;
  _connected = true;
  Recolor();
}

void RagdollControlPoint::Unconnect() {
  if (_joint) _joint->connectedBody = nullptr;
  _connected = false;
  Recolor();
}

void RagdollControlPoint::MoveTowardPoint(const glm::vec3& hitPoint) {
  if (!_rigidbody || !ConnectedBody) return;
  // At either limit no move is requested; dragging resumes once the spring relaxes or the limb
  // catches up.
  if (_joint && _joint->CurrentForceMagnitude() >= MaxForce) return;
  const glm::vec3 position = BodyPosition();
  if (glm::distance(position, ConnectedBody->GetTransform().Position()) >= MaxDistance) return;
  const glm::vec3 d = hitPoint - position;
  const float reach = engine::Time().DeltaTime() * MaxSpeed;
  glm::vec3 target = hitPoint;
  // At speed 5 and a 0.02 s frame the reach is 0.1. A point 0.04 away is taken directly, which
  // also keeps a zero vector out of normalize.
  if (glm::length(d) > reach) target = position + glm::normalize(d) * reach;
  _rigidbody->MovePosition(target);
  // A second frame before the physics step starts from here, so two reaches of 0.1 add up to 0.2.
  _pendingMove = target;
}

void RagdollControlPoint::SetValid(bool status) {
  _valid = status;
  Recolor();
}

void RagdollControlPoint::Hide() {
  if (_marker) _marker->SetEnabled(false);
  SetColliderEnabled(Object(), false);
  if (SpriteRenderer) SpriteRenderer->Object().SetActive(false);
  // Connect also jumps a held handle back onto its limb, so the limb is pinned where it lies.
  Connect();
}
