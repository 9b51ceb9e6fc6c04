// The car door the player taps open. It sits on the door object, whose collider takes the tap (a
// press and a release over it) while its step runs, and the end of the swing ends the step.
//
//   state     hint                            on a tap
//   closed    shown while Step is started     before Step has started: nothing. While it runs:
//                                             SecondCam replaces the step's camera, rigid-impact
//                                             haptic, collider off, check mark; the door swings
//                                             to (-90, 0, 120) over 1 s, then Step.EndStep()
//   opened    hidden                          nothing (the collider is off as well)
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/ITapReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/steps/TapStep.h"

class TapDoor : public engine::Component, public engine::ITapReceiver {
 public:
  // The door's local rotation when open, degrees; the door's hinge pivot is built for it.
  static constexpr glm::vec3 kOpenEulerAngles{-90.f, 0.f, 120.f};
  static constexpr float kOpenSeconds = 1.f;

  engine::Ref<TapStep> Step;
  engine::Ref<engine::VirtualCamera> SecondCam;
  engine::Ref<engine::SceneObject> TapCallToAction;
  engine::Ref<engine::AudioSource> Audio;  // may be unset; plays "door" as it opens

  bool IsDone() const { return _done; }

  void OnTap() override;

 protected:
  void OnFrame() override;

 private:
  bool _done = false;
};
