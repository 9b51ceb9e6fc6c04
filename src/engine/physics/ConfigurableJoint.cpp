// The configurable joint joins the simulation with its enabled state; the facility makes and
// tunes it each step.
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/BulletState.h"
#include "engine/physics/Physics.h"

namespace engine {

void ConfigurableJoint::OnEnabled() {
  m_Physics = &Physics::Current();
  m_Physics->Add(*this);
}

void ConfigurableJoint::OnDisabled() {
  if (m_Physics) m_Physics->Remove(*this);
  m_Physics = nullptr;
}

glm::vec3 ConfigurableJoint::CurrentAngles() const {
  return m_State ? m_State->angles : glm::vec3(0.f);
}

}  // namespace engine
