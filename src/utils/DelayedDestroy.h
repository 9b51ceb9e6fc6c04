// Destroys its object after a delay of scaled time: m_DestroyDelay (3 s) from creation when
// m_IsAutoInit, or from an Init call. A delay of 0 destroys on the first frame after arming.
#pragma once

#include "engine/scene/Component.h"

class DelayedDestroy : public engine::Component {
 public:
  float m_DestroyDelay = 3.f;
  bool m_IsAutoInit = true;

  // Re-arm from 0 with m_DestroyDelay or the given delay.
  void Init() { Init(m_DestroyDelay); }
  void Init(float _DestroyDelay);

  bool IsInit() const { return m_IsInit; }
  float TimeSpent() const { return m_TimeSpent; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  float m_DestroyTime = 0.f;
  float m_TimeSpent = 0.f;
  bool m_IsInit = false;
};
