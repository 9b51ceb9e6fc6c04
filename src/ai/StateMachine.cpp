#include "ai/StateMachine.h"

IState* StateMachine::Find(std::string_view stateId) const {
  const auto it = _states.find(stateId);
  return it == _states.end() ? nullptr : it->second.Get();
}

void StateMachine::ChangeState(std::string_view stateId) {
  IState* next = Find(stateId);
  if (!next) {
    engine::Log::Error("State machine does not contains state with id " + std::string(stateId));
    return;
  }
  if (IState* current = _activeState.Get()) current->OnExitState();
  _activeState = next;
  next->OnEnterState();
}

void StateMachine::RemoveState(std::string_view stateId) {
  const auto it = _states.find(stateId);
  if (it == _states.end()) {
    engine::Log::Error("State machine does not contain state " + std::string(stateId));
    return;
  }
  IState* state = it->second.Get();
  _states.erase(it);
  if (!state) return;
  state->OnExitState();
  // Two ids may share one component: it goes only with the last of them.
  for (const auto& [id, other] : _states) {
    if (other.Get() == state) return;
  }
  state->Destroy();
}

void StateMachine::Execute() {
  IState* active = _activeState.Get();
  if (!active || !_run) return;
  // Copied: a transition's predicate or a state's exit may add transitions to the list.
  const std::vector<std::shared_ptr<StateTransition>> transitions = active->Transitions();
  for (const std::shared_ptr<StateTransition>& transition : transitions) {
    if (transition->Activate && transition->Activate(*active)) {
      ChangeState(transition->To);
      break;
    }
  }
  if (IState* now = _activeState.Get()) now->OnExecuteState();
}
