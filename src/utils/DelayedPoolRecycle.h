// Gives its object (or a given pooled component) back to its pool after a delay of scaled time,
// running a reset callback just before. Init's delay of 0 or less means m_RecycleDelay (3 s).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PoolingManager;

class DelayedPoolRecycle : public engine::Component {
 public:
  float m_RecycleDelay = 3.f;

  // This component's object goes back to `_PoolName`.
  void Init(std::string_view _PoolName, std::function<void()> _ResetMethod = {},
            float _RecycleDelay = 0.f);
  // `_Component` (a component of a typed pool) goes back.
  void Init(std::string_view _PoolName, engine::Component* _Component,
            std::function<void()> _ResetMethod = {}, float _RecycleDelay = 0.f);

  bool IsDelayRunning() const { return m_IsDelayRunning; }
  float FinalRecycleDelay() const { return m_FinalRecycleDelay; }

 protected:
  void OnFrame() override;

 private:
  // The delay is used as it is, even 0 or less.
  void StartDelay(std::string_view poolName, float recycleDelay, engine::Component* component,
                  std::function<void()> resetMethod);
  void Recycle();

  std::string m_PoolName;
  float m_FinalRecycleDelay = 0.f;
  engine::Ref<engine::Component> m_Component;
  std::function<void()> m_ResetMethod;
  engine::Ref<PoolingManager> m_PoolingManager;
  bool m_IsDelayRunning = false;
  float m_SpentTime = 0.f;
};
