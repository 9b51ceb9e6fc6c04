// The level's sequencer: holds the ordered steps of the level scene, starts the first one
// StartDelay seconds after its own first frame (whatever the game state is), and starts the next
// one each time a step ends. It never ends a level itself: the last step does, by changing the
// game state.
#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "gameplay/steps/Step.h"

class StepManager : public MonoSingleton<StepManager> {
 public:
  std::vector<engine::Ref<Step>> Steps;
  float StartDelay = 0.5f;

  // Advances to the next step and starts it. Called by Step::EndStep only. Past the last step it
  // starts nothing (the index still grows).
  void GoNextStep();

  int StepIndex() const { return _stepIndex; }
  // The step at the current index, or null past the end.
  Step* CurrentStep() const;

 protected:
  void OnFirstFrame() override;

 private:
  void StartSteps();

  int _stepIndex = 0;
};
