/*
 * Decides once which way the doll lies, and takes the body's rotation, the mirroring of the
 * targets and the camera angle from that. The tweens then run on their own while a scheduled
 * EndStep waits for the same Duration, and the joints are slackened before the base call starts
 * the next step.
 */
#include "gameplay/reset/StepResetDollPosition.h"

#include "engine/host/Host.h"
#include "engine/math/Euler.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/body/Hair.h"
#include "gameplay/placement/RagdollControlPoint.h"

namespace {

engine::RigidBody* BodyOf(const engine::Ref<engine::SceneObject>& part) {
  return part ? part->GetComponent<engine::RigidBody>() : nullptr;
}

}  // namespace

void StepResetDollPosition::StartStep() {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  if (const BodyRef* body = BodyRef::Instance()) {
    _hips = BodyOf(body->Hips);
    _chest = BodyOf(body->Chest);
  }
  for (engine::RigidBody* part : {_hips.Get(), _chest.Get()})
    if (part) part->constraints = engine::RigidBodyConstraints::FreezeRotation;

  const bool listed = DollControl.size() >= 2 && DollControl[0] && DollControl[1];
  // Read before any tween is created, from the objects as they lie: with the first at x = 1 and
  // the second at x = 3 the doll is reversed. Without two set entries it counts as not reversed.
  _reversed = listed && DollControl[0]->GetTransform().Position().x <
                            DollControl[1]->GetTransform().Position().x;
  // Head towards +x, or half a turn about the up axis from there, whatever the doll root's yaw.
  const glm::quat standard = engine::QuatFromEuler({0.f, _reversed ? 270.f : 90.f, 0.f});
  for (engine::RigidBody* part : {_hips.Get(), _chest.Get()}) {
    if (!part) continue;
    const engine::SceneObject* root = part->Object().Parent();
    const glm::quat above = root ? root->GetTransform().Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The tween takes a rotation relative to the parent, so the parent's is divided out: under a
    // root yawed by 30 degrees, a standard yaw of 90 becomes a local 60.
    tweens.LocalRotateTo(part->GetTransform(), glm::inverse(above) * standard, Duration);
  }
  if (_reversed) {
    // Has to come before the targets' positions are read below. A target at local (2, 0, 1) ends
    // up at (-2, 0, -1) in its parent's frame.
    if (!ControlPosition.empty() && ControlPosition[0])
      if (engine::SceneObject* targets = ControlPosition[0]->Parent())
        targets->GetTransform().SetLocalScale({-1.f, 1.f, -1.f});
    if (VCam) VCam->GetTransform().SetLocalEulerAngles({90.f, -90.f, 0.f});
  }

  if (listed)
    if (auto* handle = DollControl[1]->GetComponent<RagdollControlPoint>())
      if (handle->ConnectedBody) handle->ConnectedBody->AddImpulse({0.f, 50.f, 0.f});

  for (std::size_t i = 0; i < DollControl.size() && i < ControlPosition.size(); ++i) {
    if (!DollControl[i] || !ControlPosition[i]) continue;
    tweens.MoveTo(DollControl[i]->GetTransform(), ControlPosition[i]->GetTransform().Position(),
                  Duration);
  }
  Step::StartStep();
  engine::Schedule(*this, "EndStep", Duration, [this] { EndStep(); });
}

void StepResetDollPosition::EndStep() {
  std::vector<engine::ConfigurableJoint*> joints;
  engine::Host::Current().Scenes().FindAll(joints);
  for (engine::ConfigurableJoint* joint : joints) {
    if (joint->Object().GetComponent<Hair>()) continue;
    joint->angularXLimitSpring.spring *= 0.5f;
    joint->angularYZLimitSpring.spring *= 0.5f;
  }
  Step::EndStep();
}
