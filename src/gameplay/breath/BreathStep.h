// The rescue-breath step: the rescuer's hands come to the head and hold it straight, the neck
// goes rigid, and the step camera leans in towards the face while the player blows (holds a
// finger down). The gauge (BreathManager) counts the breaths, withdraws the hands after the last
// one and ends the step.
//
//   state      _started   camera                              leaves by
//   idle       false      off                                 StartStep
//   running    true       leans in while a finger is down     BreathManager::End, EndDelay
//                         and the gauge takes breath          seconds after the last breath
//                         (_exhale), eases back otherwise
//   ended      false      off                                 -
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/steps/Step.h"

class BreathStep : public Step {
 public:
  // The step camera when the body lies inverted (BodyRef::IsInverted), and otherwise. Both are
  // expected off in the scene: VCam is chosen from them at the start.
  engine::Ref<engine::VirtualCamera> LEFTCam;
  engine::Ref<engine::VirtualCamera> RIGHTCam;
  // The rescuer's hands, shown for the step; mirrored (scale -1, -1, 1) when the body lies
  // inverted.
  engine::Ref<engine::SceneObject> Hands;
  // How far (world units) and how much further turned (Euler degrees) the leaning camera is.
  glm::vec3 CameraBreathOffset{0.f};
  glm::vec3 CameraBreathRotationOffset{0.f};
  // World position of the hands at the head. Overwritten with kInvertedHandPosition when the
  // body lies inverted.
  glm::vec3 HandFinalPosition{0.f};

  static inline const glm::vec3 kInvertedHandPosition{-0.95f, 0.55f, -2.f};
  // Where the hands go when they withdraw, from HandFinalPosition.
  static inline const glm::vec3 kHandsWithdraw{0.f, 0.f, -3.f};

  void StartStep() override;
  void EndStep() override;
  // Stops the gauge as well: the level is lost.
  void StopStep() override;
  // Tweens the hands away (HandFinalPosition + kHandsWithdraw); they stay enabled.
  void HideHands();
  // The gauge's "ready for a breath" flag, mirrored every frame: the camera leans only then.
  void SetExhale(bool exhale) { _exhale = exhale; }

  bool Started() const { return _started; }

  // The local rotation that puts `head` straight on its neck: lined up with the body its neck
  // joint is connected to (identity when it has no neck joint).
  static glm::quat StraightOnNeck(const engine::SceneObject& head);

 protected:
  void OnFrame() override;

 private:
  // Turns the neck rigid and straightens the head, when the doll's head has a joint and a body.
  void HoldHead();

  glm::vec3 _startCameraPos{0.f};
  glm::vec3 _startCameraRotation{0.f};
  bool _started = false;
  bool _exhale = false;
};
