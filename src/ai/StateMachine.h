// A state machine keyed by string ids, whose states are components on its own scene object and
// whose transitions are predicates.
//
//   every frame (while running and a state is active)
//     1. the first transition of the active state, in the order added, whose Activate is true
//        changes to its target (exit the old state, enter the new one)
//     2. the (possibly new) active state executes
//
// It starts running with no active state: the first ChangeState enters one. Pause stops both
// steps until Run. Unknown ids are an error in the log and change nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ai/IState.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class StateMachine : public engine::Component {
 public:
  // The TState already on this object, or a new one; two ids of one type share the component.
  // Registering does not enter the state. An id already taken gives an error and none.
  template <class TState>
  TState* RegisterState(std::string_view stateId);
  void RemoveState(std::string_view stateId);
  void ChangeState(std::string_view stateId);
  void Pause() { _run = false; }
  void Run() { _run = true; }

  bool IsRunning() const { return _run; }
  IState* ActiveState() const { return _activeState.Get(); }
  bool HasState(std::string_view stateId) const { return _states.contains(stateId); }

  // The per-frame step, public so that a machine can be driven by hand.
  void Execute();

 protected:
  void OnFrame() override { Execute(); }

 private:
  IState* Find(std::string_view stateId) const;

  std::map<std::string, engine::Ref<IState>, std::less<>> _states;
  engine::Ref<IState> _activeState;
  bool _run = true;
};

template <class TState>
TState* StateMachine::RegisterState(std::string_view stateId) {
  if (_states.contains(stateId)) {
    engine::Log::Error("State machine already contains state with id " + std::string(stateId));
    return nullptr;
  }
  TState* state = Object().GetComponent<TState>();
  if (!state) state = &Object().AddComponent<TState>();
  _states.emplace(std::string(stateId), engine::Ref<IState>(static_cast<IState*>(state)));
  return state;
}
