// The spring joint joins the simulation with its enabled state; the facility applies its force
// each step.
#include "engine/physics/SpringJoint.h"

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"

namespace engine {

void SpringJoint::OnEnabled() {
  m_Physics = &Physics::Current();
  m_Physics->Add(*this);
}

void SpringJoint::OnDisabled() {
  if (m_Physics) m_Physics->Remove(*this);
  m_Physics = nullptr;
  m_Force = glm::vec3(0.f);
}

float SpringJoint::CurrentForceMagnitude() const {
  return glm::length(m_Force);
}

}  // namespace engine
