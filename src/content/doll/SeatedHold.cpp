/*
 * Stiffens a seated doll's joints and gives them back their own settings at the first grab. Hold
 * saves a joint's values before it overwrites them; OnPhysicsStep then looks through the scene's
 * spring joints and calls Release when one links a body of the doll. m_Released makes that happen
 * once and ends the search.
 */
#include "content/doll/SeatedHold.h"

#include "engine/host/Host.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"

namespace content {

void SeatedHold::Hold(engine::ConfigurableJoint& joint, const glm::quat& seatedRest) {
  m_Held.push_back({&joint, joint.restRotation, joint.lowAngularXLimit, joint.highAngularXLimit,
                    joint.angularYLimit, joint.angularZLimit, joint.angularXLimitSpring,
                    joint.angularYZLimitSpring});
  joint.restRotation = seatedRest;
  // Hard limits (no spring): the limbs' limit springs are far too soft to hold a torso up.
  joint.lowAngularXLimit.limit = -kGive;
  joint.highAngularXLimit.limit = kGive;
  joint.angularYLimit.limit = kGive;
  joint.angularZLimit.limit = kGive;
  joint.angularXLimitSpring = {};
  joint.angularYZLimitSpring = {};
}

void SeatedHold::Release() {
  if (m_Released) return;
  m_Released = true;
  for (const Held& held : m_Held) {
    engine::ConfigurableJoint* joint = held.joint.Get();
    // A joint the Ref no longer yields is skipped, and the others are still restored.
    if (!joint) continue;
    joint->restRotation = held.rest;
    joint->lowAngularXLimit = held.lowX;
    joint->highAngularXLimit = held.highX;
    joint->angularYLimit = held.y;
    joint->angularZLimit = held.z;
    joint->angularXLimitSpring = held.xSpring;
    joint->angularYZLimitSpring = held.yzSpring;
  }
}

void SeatedHold::OnPhysicsStep() {
  if (m_Released) return;
  m_Springs.clear();
  engine::Host::Current().Scenes().FindAll(m_Springs);
  for (const engine::SpringJoint* spring : m_Springs) {
    const engine::RigidBody* ends[] = {spring->Object().GetComponent<engine::RigidBody>(),
                                       spring->connectedBody.Get()};
    for (const engine::RigidBody* end : ends) {
      if (!end || !spring->connectedBody) continue;
      // Only a direct child of this component's object counts as a body of the doll; either end of
      // the spring will do.
      if (end->Object().Parent() == &Object()) {
        Release();
        return;
      }
    }
  }
}

}  // namespace content
