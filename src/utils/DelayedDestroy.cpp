/*
 * Counts frame time once armed, then disarms and destroys the object.
 */
#include "utils/DelayedDestroy.h"

#include "engine/host/Host.h"

void DelayedDestroy::Init(float _DestroyDelay) {
  m_DestroyTime = _DestroyDelay;
  m_TimeSpent = 0.f;
  m_IsInit = true;
}

void DelayedDestroy::OnCreate() {
  if (m_IsAutoInit) Init();
}

void DelayedDestroy::OnFrame() {
  if (!m_IsInit) return;
  // Tested before adding, so destruction comes one frame after the sum reaches the delay.
  if (m_DestroyTime > m_TimeSpent) {
    m_TimeSpent += engine::Time().DeltaTime();
    return;
  }
  m_IsInit = false;
  engine::Destroy(Object());
}
