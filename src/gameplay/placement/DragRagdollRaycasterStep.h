// The placement step: the player drags the doll's handles (RagdollControlPoint) over an invisible
// drag plane until every handle lies in the marked area (RagdollValidationArea); two seconds of
// all of them valid end the step. In a car level the same step first pulls the body out through
// the open door on FirstRaycastPlan; the car's CarArea then calls SwitchCamera, which moves the
// drag to SecondRaycastPlan on the ground and the view to the side camera.
//
//   state        per frame while running                            leaves by
//   created      handles hidden                                     StartStep
//   running      first touch down grabs a handle (ray on            SwitchCamera (car levels), or
//                "CTRLLayer"), held touches drag it (ray on         every handle valid
//                "RaycastCTRL" and "Ragdoll"), no touch lets go
//   phase two    the same, on SecondRaycastPlan, side camera        every handle valid
//   end pending  as running; "EndStep" scheduled in 2 s             a handle turns invalid (back
//                                                                   to running), or the 2 s
//   ended        handles pinned where they lie, area off            -
//
// Development keys while running: N ends the step, B stiffens every joint (RigidifyJoints).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/placement/RagdollControlPoint.h"
#include "gameplay/placement/RagdollValidationArea.h"
#include "gameplay/steps/Step.h"

class DragRagdollRaycasterStep : public Step {
 public:
  // Second-phase cameras: LEFTCam when the body lies inverted, RIGHTCam otherwise.
  engine::Ref<engine::VirtualCamera> LEFTCam;
  engine::Ref<engine::VirtualCamera> RIGHTCam;
  engine::Ref<engine::ParticleEffect> EndParts;
  // Drag planes: big colliders on the layer "RaycastCTRL". The second is off until the switch.
  engine::Ref<engine::SceneObject> FirstRaycastPlan;
  engine::Ref<engine::SceneObject> SecondRaycastPlan;
  // May be unset: "grab" when a handle is taken, "drop" when it is let go.
  engine::Ref<engine::AudioSource> Audio;

  void StartStep() override;
  void EndStep() override;
  // The second phase: shadows closer, the car door (the TapDoor's object) off, side camera, drag
  // on the second plane.
  void SwitchCamera();
  // Multiplies the twist limit spring of every configurable joint in the scene by 1.5.
  void RigidifyJoints();

  // The handle held now, or null; the handles gathered at creation.
  RagdollControlPoint* Held() const { return _rcp.Get(); }
  const std::vector<engine::Ref<RagdollControlPoint>>& Handles() const { return _ctrls; }
  bool SwitchedCamera() const { return _switches > 0; }
  int SwitchCount() const { return _switches; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Grab(glm::vec2 screenPosition);
  void Drag(glm::vec2 screenPosition);
  void CheckCompletion();

  engine::Ref<RagdollControlPoint> _rcp;
  std::vector<engine::Ref<RagdollControlPoint>> _ctrls;
  engine::Ref<RagdollValidationArea> _area;
  int _switches = 0;
};
