// A step the player watches: an authored bones view plays on BonesAnimator while dummy handles
// (FakeCTRL) stand on the body, and the step hands over on its own.
//
//   time from the start     what happens
//   0                       shadows closer, text and camera on, FakeCTRL shown, animator enabled
//   StartDelay              "StartAnimator": the trigger "start" fires, "EndStep" is scheduled
//   StartDelay + Duration   FakeCTRL hidden, the next step starts (the animator stays enabled)
#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/steps/Step.h"

class BonesStep : public Step {
 public:
  // Disabled in the scene until the step starts.
  engine::Ref<engine::AnimationController> BonesAnimator;
  float Duration = 0.f;     // seconds from the animation's start to the step's end
  float StartDelay = 0.5f;  // seconds from the step's start to the animation's start
  std::vector<engine::Ref<engine::SceneObject>> FakeCTRL;

  void StartStep() override;
  void EndStep() override;

 protected:
  void OnCreate() override;

 private:
  void StartAnimator();
  void ShowFakes(bool shown);
};
