/*
 * Lays out its timeline in StartStep as delayed tweens and scheduled calls. The face and breath
 * tweens only change member floats, which OnFrame copies to the mesh. The chest moves as a chain
 * instead: MoveChest stores the resting rotation and starts the jerk, whose completion calls
 * MoveChest2, and both turns are measured from that rest. The step finishes by requesting a game
 * state, not through EndStep.
 */
#include "gameplay/wakeup/WakeUpStep.h"

#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Curve.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"

void WakeUpStep::StartStep() {
  _started = true;
  BodyRef* body = BodyRef::Instance();
  VCam = body && body->IsInverted() ? LEFTCam : RIGHTCam;

  engine::Tweens& tweens = engine::Host::Current().Tweens();
  if (engine::VirtualCamera* cam = VCam.Get()) {
    engine::Transform& pose = cam->GetTransform();
    // The end point is fixed here, from where the camera stands now, although the move begins only
    // after the delay.
    tweens.MoveTo(pose, pose.Position() + CameraOffset, CamMoveDuration).SetDelay(CameraMoveDelay);
  }
  if (WakeUp) {
    tweens
        .FloatTo(
            *this, [this] { return _eyeBlendShapeValue; },
            [this](float v) { _eyeBlendShapeValue = v; }, 0.f, OpenEyesDuration)
        .SetDelay(CameraMoveDelay);
    // This delay also counts from the step's start, so it adds up both times: 1 + 1 = 2 seconds
    // with the defaults, just as the eyes are fully open.
    tweens
        .FloatTo(
            *this, [this] { return _surpriseBlendShapeValue; },
            [this](float v) { _surpriseBlendShapeValue = v; }, 100.f, SurpriseDuration)
        .SetDelay(OpenEyesDuration + CameraMoveDelay);
    engine::Schedule(*this, "MoveChest", CameraMoveDelay, [this] { MoveChest(); });
    engine::Schedule(*this, "SetRespiration", CameraMoveDelay, [this] { SetRespiration(); });
  }
  engine::Schedule(*this, "End", Duration, [this] { End(); });
  Step::StartStep();
}

void WakeUpStep::OnFrame() {
  engine::BlendShapeMesh* mesh = SkinnedMesh.Get();
  if (!mesh) return;
  // Written ahead of the _started check, because the value begins at 100 and has to reach the mesh
  // while earlier steps run.
  mesh->SetWeight(kEyesClosedShape, _eyeBlendShapeValue);
  if (!_started) return;
  mesh->SetWeight(kBreathShape, _breathBlendShapeValue);
  mesh->SetWeight(kSurpriseShape, _surpriseBlendShapeValue);
}

void WakeUpStep::MoveChest() {
  // The rescue breaths froze the hair; it has to swing with the jerk.
  m_Hairs.clear();
  engine::Host::Current().Scenes().FindAll(m_Hairs);
  for (Hair* hair : m_Hairs)
    if (auto* rigidBody = hair->GetComponent<engine::RigidBody>())
      rigidBody->constraints = engine::RigidBodyConstraints::None;
  if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("wakeup");

  engine::SceneObject* chest = Chest();
  if (!chest) return;
  m_ChestAtRest = chest->GetTransform().Rotation();
  // A handle rather than a Ref: the callback then fits in the function's own buffer.
  TurnChest(*chest, ChestJerkAngles, 0.3f).OnComplete([this, self = GetHandle()] {
    if (engine::Identity::Resolve(self)) MoveChest2();
  });
}

void WakeUpStep::MoveChest2() {
  if (engine::SceneObject* chest = Chest()) TurnChest(*chest, ChestSettleAngles, 0.15f);
}

engine::SceneObject* WakeUpStep::Chest() {
  BodyRef* body = BodyRef::Instance();
  return body ? body->Chest.Get() : nullptr;
}

engine::Tween WakeUpStep::TurnChest(engine::SceneObject& chest, const glm::vec3& angles,
                                    float seconds) {
  // Multiplying on the right turns about the chest's own axes. As both calls build on the stored
  // rest, the default settling ends 15 degrees from it, halfway back from the jerk's 30, and not
  // at 45.
  const glm::quat world = m_ChestAtRest * engine::QuatFromEuler(angles);
  const engine::SceneObject* parent = chest.Parent();
  const glm::quat above =
      parent ? parent->GetTransform().Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
  return engine::Host::Current().Tweens().LocalRotateTo(chest.GetTransform(),
                                                        glm::inverse(above) * world, seconds);
}

// Each breath takes the weight towards 40 and back to where it began, so the next call starts from
// the same value and the loop shows no jump.
void WakeUpStep::SetRespiration() {
  // In and out again on the up-and-back curve, then the next breath, for as long as we live.
  engine::Host::Current()
      .Tweens()
      .FloatTo(
          *this, [this] { return _breathBlendShapeValue; },
          [this](float v) { _breathBlendShapeValue = v; }, 40.f, BreathDuration)
      .SetEase(engine::UpAndBackCurve())
      .OnComplete([this] { SetRespiration(); });
}

void WakeUpStep::End() {
  if (GlobalStateManager* state = GlobalStateManager::Instance())
    state->ChangeGameState(GameState::SUCCESS);
}
