/*
 * Keeps a list of joints fed by trigger events and polls it after each frame to fire the step's
 * camera switch.
 */
#include "gameplay/placement/CarArea.h"

#include <algorithm>

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/placement/DragRagdollRaycasterStep.h"

void CarArea::OnTriggerEnter(engine::Component& other) {
  if (auto* joint = other.Object().GetComponent<engine::ConfigurableJoint>())
    _joints.emplace_back(joint);
}

void CarArea::OnTriggerExit(engine::Component& other) {
  auto* joint = other.Object().GetComponent<engine::ConfigurableJoint>();
  if (!joint) return;
  // Removes one entry only: a part listed twice stays until both colliders leave.
  const auto listed = std::find_if(_joints.begin(), _joints.end(),
                                   [joint](const auto& j) { return j.Get() == joint; });
  if (listed != _joints.end()) _joints.erase(listed);
}

void CarArea::OnAfterFrame() {
  // Without the wait, a list not yet filled would switch at once.
  if (_done || !_joints.empty() || engine::Time().TimeSinceSceneLoad() <= 1.0) return;
  if (Step) Step->SwitchCamera();
  _done = true;
}
