/*
 * Keeps a state's transitions in the order they are tried, and destroys its component.
 */
#include "ai/MonoStateMachineState.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

void MonoStateMachineState::Destroy() {
  engine::Destroy(static_cast<engine::Component&>(*this));
}

void MonoStateMachineState::AddTransition(std::shared_ptr<StateTransition> transition) {
  // StateMachine::Execute dereferences entries unchecked, so null must stay out.
  if (!transition) return;
  if (std::find(m_Transitions.begin(), m_Transitions.end(), transition) != m_Transitions.end())
    return;
  m_Transitions.push_back(std::move(transition));
}
