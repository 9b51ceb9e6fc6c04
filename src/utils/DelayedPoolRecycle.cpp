/*
 * Runs a one-shot countdown that ends by handing a pooled instance back to the PoolingManager.
 * Both Init overloads end in StartDelay, which stores the pool name, target and callback and
 * restarts the clock; OnFrame counts and calls Recycle. Calling Init again during a countdown
 * replaces all of it.
 */
#include "utils/DelayedPoolRecycle.h"

#include "engine/host/Host.h"
#include "utils/PoolingManager.h"

void DelayedPoolRecycle::Init(std::string_view _PoolName, std::function<void()> _ResetMethod,
                              float _RecycleDelay) {
  Init(_PoolName, nullptr, std::move(_ResetMethod), _RecycleDelay);
}

void DelayedPoolRecycle::Init(std::string_view _PoolName, engine::Component* _Component,
                              std::function<void()> _ResetMethod, float _RecycleDelay) {
  m_PoolingManager = PoolingManager::Instance();
  StartDelay(_PoolName, _RecycleDelay > 0.f ? _RecycleDelay : m_RecycleDelay, _Component,
             std::move(_ResetMethod));
}

void DelayedPoolRecycle::StartDelay(std::string_view poolName, float recycleDelay,
                                    engine::Component* component,
                                    std::function<void()> resetMethod) {
  m_PoolName = std::string(poolName);
  m_FinalRecycleDelay = recycleDelay;
  m_Component = component;
  m_ResetMethod = std::move(resetMethod);
  m_SpentTime = 0.f;
  m_IsDelayRunning = true;
}

void DelayedPoolRecycle::OnFrame() {
  if (!m_IsDelayRunning) return;
  m_SpentTime += engine::Time().DeltaTime();
  if (m_SpentTime < m_FinalRecycleDelay) return;
  // Cleared before recycling, so that one Init gives the instance back once and the component then
  // idles until armed again.
  m_IsDelayRunning = false;
  Recycle();
}

void DelayedPoolRecycle::Recycle() {
  // The callback runs even when no manager is found and the object is not given back.
  if (m_ResetMethod) m_ResetMethod();
  PoolingManager* manager = m_PoolingManager.Get();
  if (!manager) {
    engine::Log::Error("DelayedPoolRecycle: no PoolingManager to give \"" + Object().Name() +
                       "\" back to the pool \"" + m_PoolName + "\"");
    return;
  }
  // With no component to return, as after the shorter Init, the object itself goes back.
  if (engine::Component* component = m_Component.Get()) {
    manager->FreeInstance<engine::Component>(m_PoolName, component, false);
  } else {
    manager->FreeInstance(m_PoolName, &Object(), false);
  }
}
