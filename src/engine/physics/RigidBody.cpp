// The rigid body's own calls: velocities, forces and impulses, moves and sleep. Until the body is
// in the simulation (its first step), they are kept and handed over then.
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/physics/BulletState.h"
#include "engine/physics/Physics.h"

namespace engine {

void RigidBody::OnEnabled() {
  // The facility found here is kept, so OnDisabled leaves the same one the body joined, even if
  // another has become current since.
  m_Physics = &Physics::Current();
  m_Physics->Add(*this);
}

void RigidBody::OnDisabled() {
  if (m_Physics) m_Physics->Remove(*this);
  m_Physics = nullptr;
}

glm::vec3 RigidBody::Velocity() const {
  return m_State ? ToGlm(m_State->body->getLinearVelocity()) : m_Velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  // Stored even while simulated, but Velocity() then reads the simulation's value, which contacts
  // and forces change without touching this copy.
  m_Velocity = velocity;
  if (!m_State) return;
  // A sleeping body is not moved by the simulation, so it is woken or the new velocity would have
  // no effect.
  m_State->body->activate(true);
  m_State->body->setLinearVelocity(ToBullet(velocity));
}

glm::vec3 RigidBody::AngularVelocity() const {
  return m_State ? ToGlm(m_State->body->getAngularVelocity()) : m_AngularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  m_AngularVelocity = velocity;
  if (!m_State) return;
  m_State->body->activate(true);
  m_State->body->setAngularVelocity(ToBullet(velocity));
}

void RigidBody::AddForce(const glm::vec3& newtons) {
  // Calls add up: 10 N and then 5 N along one axis leave 15 N pending.
  m_Force += newtons;
}

void RigidBody::AddTorque(const glm::vec3& newtonMetres) {
  m_Torque += newtonMetres;
}

void RigidBody::AddImpulse(const glm::vec3& newtonSeconds) {
  // The impulse is dropped, not kept for a later switch to dynamic.
  if (isKinematic) return;
  if (!m_State) {
    // An impulse changes velocity by itself over mass: 10 N·s on 2 kg adds 5 m/s. The floor keeps
    // a zero mass from dividing by zero.
    m_Velocity += newtonSeconds / std::max(mass, 0.001f);
    return;
  }
  m_State->body->activate(true);
  m_State->body->applyCentralImpulse(ToBullet(newtonSeconds));
}

void RigidBody::AddImpulseAtPoint(const glm::vec3& newtonSeconds, const glm::vec3& worldPoint) {
  if (isKinematic) return;
  if (!m_State) {
    // The point is ignored here, so the impulse adds no spin before the body is simulated.
    AddImpulse(newtonSeconds);
    return;
  }
  btRigidBody& b = *m_State->body;
  b.activate(true);
  // Bullet takes the point as an offset from the centre of mass in world axes, not as a position.
  b.applyImpulse(ToBullet(newtonSeconds), ToBullet(worldPoint) - b.getCenterOfMassPosition());
}

void RigidBody::MovePosition(const glm::vec3& worldPosition) {
  // A later call replaces a pending target; moves do not add up.
  m_MoveTo = worldPosition;
}

void RigidBody::MoveRotation(const glm::quat& worldRotation) {
  m_TurnTo = worldRotation;
}

void RigidBody::Sleep() {
  if (!m_State) {
    m_WantsSleep = true;
    return;
  }
  if (isKinematic) return;  // kinematic bodies never sleep: they would stop pushing
  btRigidBody& b = *m_State->body;
  // Sleeping does not clear velocities by itself; left in place, they would carry the body on once
  // it woke.
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  // Also cancels a Sleep() asked for before the body was simulated.
  m_WantsSleep = false;
  if (m_State) m_State->body->activate(true);
}

bool RigidBody::IsSleeping() const {
  if (!m_State) return m_WantsSleep;
  return m_State->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
