// A step the player ends by tapping a scene object (the car door): the tapped object calls
// EndStep. Started tells the object whether to invite the tap.
#pragma once

#include "gameplay/steps/Step.h"

class TapStep : public Step {
 public:
  bool Started() const { return _started; }

  void StartStep() override;
  void EndStep() override;

 private:
  bool _started = false;
};
