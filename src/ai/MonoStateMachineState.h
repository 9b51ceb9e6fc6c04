// A state of a StateMachine as a component on the machine's own object. By default it only
// knows whether it is the active one; derived states do their work in the three callbacks.
#pragma once

#include <memory>
#include <vector>

#include "ai/IState.h"
#include "engine/scene/Component.h"

class MonoStateMachineState : public engine::Component, public IState {
 public:
  bool IsActive() const { return m_IsActive; }

  void OnEnterState() override { m_IsActive = true; }
  void OnExecuteState() override {}
  void OnExitState() override { m_IsActive = false; }
  // Destroys this state (at the end of the frame). Only the component: the object is the machine's
  // own, with every other state on it.
  void Destroy() override;
  // The same transition object twice is kept once.
  void AddTransition(std::shared_ptr<StateTransition> transition) override;
  const std::vector<std::shared_ptr<StateTransition>>& Transitions() const override {
    return m_Transitions;
  }

 private:
  bool m_IsActive = false;
  std::vector<std::shared_ptr<StateTransition>> m_Transitions;
};
