/*
 * Runs the base start, then schedules the EndStep that brings on the next step.
 */
#include "gameplay/steps/StartCameraStep.h"

#include "engine/host/Host.h"

void StartCameraStep::StartStep() {
  Step::StartStep();
  engine::Schedule(*this, "EndStep", Duration, [this] { EndStep(); });
}
