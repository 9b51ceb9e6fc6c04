/*
 * Looks up the joint on the entering object, skips hair and joints already in _dones, and records
 * a new one before dividing its springs.
 */
#include "gameplay/placement/SoftenJoints.h"

#include <algorithm>

#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

void SoftenJoints::OnTriggerEnter(engine::Component& other) {
  auto* joint = other.Object().GetComponent<engine::ConfigurableJoint>();
  if (!joint || other.Object().Layer() == engine::Layers::ToIndex("Hairs")) return;
  // Without this a joint entering twice would be divided twice: with Divider 10, a spring of 500
  // would fall to 50 and then to 5.
  if (std::any_of(_dones.begin(), _dones.end(),
                  [joint](const auto& j) { return j.Get() == joint; }))
    return;
  _dones.emplace_back(joint);
  joint->angularXLimitSpring.spring /= Divider;
  joint->angularYZLimitSpring.spring /= Divider;
}
