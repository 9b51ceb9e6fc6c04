#include "gameplay/steps/TapStep.h"

void TapStep::StartStep() {
  _started = true;
  Step::StartStep();
}

void TapStep::EndStep() {
  _started = false;
  Step::EndStep();
}
