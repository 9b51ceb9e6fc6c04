#include "gameplay/steps/TapStep.h"

void TapStep::StartStep() {
  _started = true;
  Step::StartStep();
}

void TapStep::EndStep() {
  if (!_started) return;  // not started yet, or ended already
  _started = false;
  Step::EndStep();
}
