// An introductory camera shot: the step shows its camera and hands over after Duration seconds.
#pragma once

#include "gameplay/steps/Step.h"

class StartCameraStep : public Step {
 public:
  float Duration = 1.f;

  void StartStep() override;
};
