// Colliders join and leave the simulation with their enabled state.
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"

namespace engine {

void Collider::OnEnabled() {
  m_Physics = &Physics::Current();
  m_Physics->Add(*this);
}

void Collider::OnDisabled() {
  if (m_Physics) m_Physics->Remove(*this);
  m_Physics = nullptr;
}

}  // namespace engine
