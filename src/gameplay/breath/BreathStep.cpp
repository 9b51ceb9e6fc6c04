/*
 * Sets the scene for the breaths and moves the camera while they last. StartStep picks the camera
 * and hand position from the way the body lies, records the camera's rest pose, starts the gauge
 * and then locks the head. From then on OnFrame eases the camera between the rest pose and the
 * leaning pose, using the flag the gauge sends through SetExhale. `_started` gates that movement,
 * and both ways out of the step clear it.
 */
#include "gameplay/breath/BreathStep.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"
#include "engine/math/Euler.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/breath/BreathManager.h"
#include "gameplay/breath/FingerOnScreen.h"
#include "gameplay/steps/StepTouches.h"

namespace {

// Normalised linear interpolation, the short way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  // A quaternion and its negative are the same turn; flipping the sign makes the blend take the
  // shorter arc.
  if (glm::dot(from, to) < 0.f) to = -to;
  return glm::normalize(from * (1.f - t) + to * t);
}

}  // namespace

void BreathStep::StartStep() {
  const BodyRef* body = BodyRef::Instance();
  if (body && body->IsInverted()) {
    VCam = LEFTCam;
    if (Hands) Hands->GetTransform().SetLocalScale({-1.f, -1.f, 1.f});
    HandFinalPosition = kInvertedHandPosition;
  } else {
    VCam = RIGHTCam;
  }
  // The rest pose is recorded once and each target is built from it, so the lean offsets never add
  // up from frame to frame. Position is in world space and the angles are local, as OnFrame writes
  // them back.
  if (const engine::VirtualCamera* camera = VCam.Get()) {
    _startCameraPos = camera->GetTransform().Position();
    _startCameraRotation = camera->GetTransform().LocalEulerAngles();
  }
  if (BreathManager* gauge = BreathManager::Instance()) gauge->StartBreath(*this);

  _started = true;
  if (engine::SceneObject* hands = Hands.Get()) {
    hands->SetActive(true);
    engine::Host::Current().Tweens().MoveTo(hands->GetTransform(), HandFinalPosition, 0.3f);
  }
  HoldHead();
  Step::StartStep();
}

void BreathStep::HoldHead() {
  const BodyRef* body = BodyRef::Instance();
  engine::SceneObject* head = body ? body->Head.Get() : nullptr;
  if (!head) return;
  // Only the angles: the limits keep their bounciness and contact distance.
  if (auto* neck = head->GetComponent<engine::ConfigurableJoint>()) {
    // With all the angular limits at 0 the neck can't bend, so the head follows the chest.
    neck->highAngularXLimit.limit = 0.f;
    neck->lowAngularXLimit.limit = 0.f;
    neck->angularYLimit.limit = 0.f;
    neck->angularZLimit.limit = 0.f;
  }
  if (auto* rigidBody = head->GetComponent<engine::RigidBody>()) {
    // Freezing the rotation keeps physics from turning the head, which leaves the turn to the
    // tween.
    rigidBody->constraints = engine::RigidBodyConstraints::FreezeRotation;
    engine::Host::Current().Tweens().LocalRotateTo(head->GetTransform(), StraightOnNeck(*head),
                                                   0.3f);
  }
}

glm::quat BreathStep::StraightOnNeck(const engine::SceneObject& head) {
  // Our doll's parts all hang off its root, so "no turn on the neck" is the turn of the body the
  // neck joint holds the head to (the chest), not the root's; the doll is built with the two
  // lined up. A head without a neck joint is straightened in its parent's frame.
  const engine::SceneObject* parent = head.Parent();
  const glm::quat above =
      parent ? parent->GetTransform().Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  const auto* neck = head.GetComponent<engine::ConfigurableJoint>();
  const engine::RigidBody* chest = neck ? neck->connectedBody.Get() : nullptr;
  if (!chest) return glm::quat(1.f, 0.f, 0.f, 0.f);
  // Turns the chest's world rotation into the head's parent frame, because the tween works on
  // local rotation. With the parent turned 30 degrees and the chest 50 about the same axis, the
  // result is 20.
  return glm::inverse(above) * chest->GetTransform().Rotation();
}

void BreathStep::OnFrame() {
  if (!_started) return;
  engine::VirtualCamera* camera = VCam.Get();
  if (!camera) return;
  const bool leaning = _exhale && FingerOnScreen(StepTouches());
  const glm::vec3 position = _startCameraPos + (leaning ? CameraBreathOffset : glm::vec3(0.f));
  const glm::quat rotation = engine::QuatFromEuler(
      _startCameraRotation + (leaning ? CameraBreathRotationOffset : glm::vec3(0.f)));
  // At 60 frames a second the camera covers about 3% of the remaining way each frame. The clamp
  // makes a frame of half a second or more land on the target instead of overshooting it.
  const float t = std::clamp(2.f * engine::Time().DeltaTime(), 0.f, 1.f);
  engine::Transform& transform = camera->GetTransform();
  transform.SetPosition(glm::mix(transform.Position(), position, t));
  transform.SetLocalRotation(Nlerp(transform.LocalRotation(), rotation, t));
}

// Measured from HandFinalPosition as StartStep left it: for an inverted body the hands go from z
// -2 to -5.
void BreathStep::HideHands() {
  if (engine::SceneObject* hands = Hands.Get())
    engine::Host::Current().Tweens().MoveTo(hands->GetTransform(),
                                            HandFinalPosition + kHandsWithdraw, 0.3f);
}

void BreathStep::EndStep() {
  _started = false;
  Step::EndStep();
}

void BreathStep::StopStep() {
  _started = false;
  // Also drops an End already scheduled by the last breath, which would otherwise call EndStep on
  // this stopped step.
  if (BreathManager* gauge = BreathManager::Instance()) gauge->Stop();
  Step::StopStep();
}
