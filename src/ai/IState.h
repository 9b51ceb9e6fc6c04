// One state of a StateMachine, and the transitions out of it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IState;

// Leaves the active state for `To` when `Activate`, asked of the active state, says so.
struct StateTransition {
  std::string To;
  std::function<bool(IState&)> Activate;
};

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnterState() = 0;
  virtual void OnExecuteState() = 0;
  virtual void OnExitState() = 0;
  virtual void Destroy() = 0;
  // Shared, so that one transition object can be told apart from an equal copy.
  virtual void AddTransition(std::shared_ptr<StateTransition> transition) = 0;
  virtual const std::vector<std::shared_ptr<StateTransition>>& Transitions() const = 0;
};
