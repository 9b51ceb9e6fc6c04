#include "gameplay/steps/StepManager.h"

#include <string>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"

void StepManager::OnFirstFrame() {
  engine::SocialSdk& social = engine::Host::Current().Services().Social();
  if (!social.IsInitialised()) social.Initialise();
  engine::QualitySettings::SetShadowDistance(50.f);
  engine::Schedule(*this, "StartSteps", StartDelay, [this] { StartSteps(); });
}

Step* StepManager::CurrentStep() const {
  if (_stepIndex < 0 || _stepIndex >= static_cast<int>(Steps.size())) return nullptr;
  return Steps[static_cast<std::size_t>(_stepIndex)].Get();
}

void StepManager::StartSteps() {
  Step* step = CurrentStep();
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
