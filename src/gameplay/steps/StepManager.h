// The level's sequencer: holds the ordered steps of the level scene, starts the first one
// StartDelay seconds after its own first frame (whatever the game state is), and starts the next
// one each time a step ends. It never ends a level itself: the last step does, by changing the
// game state. A lost level stays lost: from FAILURE on it starts no step and stops the running
// one (Step::StopStep), so that nothing of the steps can carry the level on to a win.
#pragma once

#include <vector>

#include "core/GlobalStateManager.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "gameplay/steps/Step.h"

class StepManager : public MonoSingleton<StepManager> {
 public:
  std::vector<engine::Ref<Step>> Steps;
  float StartDelay = 0.5f;

  // Advances to the next step and starts it. Called by Step::EndStep only. Past the last step it
  // starts nothing (the index still grows), and so does a stopped sequencer.
  void GoNextStep();

  int StepIndex() const { return _stepIndex; }
  // The step at the current index, or null past the end.
  Step* CurrentStep() const;
  // The level was lost: no step starts any more.
  bool IsStopped() const { return _stopped; }

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void StartSteps();
  void OnGameStateChanged(GameState state);

  int _stepIndex = 0;
  bool _stopped = false;
  engine::Ref<GlobalStateManager> _state;  // whose changes it follows, from its first frame
  engine::SubscriptionId _stateSubscription{};
};
