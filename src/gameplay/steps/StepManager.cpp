/*
 * Walks through Steps by index: a delayed call starts the first one, and each step's end comes
 * back through GoNextStep, which raises the index and runs StartSteps again. FAILURE sets
 * _stopped, which StartSteps checks, so the flag blocks the delayed first start as well as the
 * later ones.
 */
#include "gameplay/steps/StepManager.h"

#include <string>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"

void StepManager::OnFirstFrame() {
  engine::SocialSdk& social = engine::Host::Current().Services().Social();
  if (!social.IsInitialised()) social.Initialise();
  engine::QualitySettings::SetShadowDistance(50.f);
  if (GlobalStateManager* state = GlobalStateManager::Instance()) {
    _state = state;
    _stateSubscription =
        state->OnGameStateChanged.Subscribe([self = engine::Ref<StepManager>(this)](GameState to) {
          // The callback holds a Ref and tests it, so a state change that arrives after this
          // object is gone does nothing.
          if (self) self->OnGameStateChanged(to);
        });
    OnGameStateChanged(state->CurrentGameState());  // lost before its first frame
  }
  engine::Schedule(*this, "StartSteps", StartDelay, [this] { StartSteps(); });
}

void StepManager::OnDestroyed() {
  if (GlobalStateManager* state = _state.Get())
    state->OnGameStateChanged.Unsubscribe(_stateSubscription);
}

void StepManager::OnGameStateChanged(GameState state) {
  if (state != GameState::FAILURE || _stopped) return;
  // Set before the step is stopped, so nothing that StopStep sets off can start another step.
  _stopped = true;
  if (Step* step = CurrentStep(); step && step->IsActive()) step->StopStep();
}

Step* StepManager::CurrentStep() const {
  if (_stepIndex < 0 || _stepIndex >= static_cast<int>(Steps.size())) return nullptr;
  return Steps[static_cast<std::size_t>(_stepIndex)].Get();
}

void StepManager::StartSteps() {
  if (_stopped) return;
  Step* step = CurrentStep();
  // Null past the last step, and also for an unset entry, where the sequence stays.
  if (!step) return;
  // Where a level is, for the trace and for whoever reads the log of a run.
  engine::Log::Info("Step " + std::to_string(_stepIndex + 1) + " of " +
                    std::to_string(Steps.size()) + ": " + step->Object().Name());
  step->StartStep();
}

void StepManager::GoNextStep() {
  ++_stepIndex;
  StartSteps();
}
