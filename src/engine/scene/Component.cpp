/*
 * Guards the lifecycle callbacks with flags, so that OnCreate runs at most once and OnEnabled and
 * OnDisabled alternate.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A copy belongs to no object yet and has had no callbacks; only the enabled flag carries over.
Component::Component(const Component& other)
    : Identity(other), m_Clone(other.m_Clone), m_Enabled(other.m_Enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return m_Object->GetTransform();
}

const std::string& Component::Name() const {
  return m_Object->Name();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  // Without an object in a running scene only the flag changes; NotifyEnabled reads it when it is
  // called later.
  if (!m_Object || !m_Object->GetScene().IsRunning()) return;
  if (enabled) {
    NotifyEnabled();
  } else {
    NotifyDisabled();
  }
}

void Component::Create() {
  if (m_Created || m_Destroyed) return;
  // Set before the callback, so a nested call does nothing.
  m_Created = true;
  OnCreate();
}

void Component::NotifyEnabled() {
  if (m_EnabledNotified || !m_Created || m_Destroyed) return;
  if (!m_Enabled || !m_Object->ActiveInHierarchy()) return;
  m_EnabledNotified = true;
  OnEnabled();
}

void Component::NotifyDisabled() {
  // m_Enabled is not asked, since SetEnabled has already cleared it.
  if (!m_EnabledNotified) return;
  m_EnabledNotified = false;
  OnDisabled();
}

}  // namespace engine
