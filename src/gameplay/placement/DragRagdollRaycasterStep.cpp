/*
 * Carries the doll's handles from touch to the end of the step. Each running frame takes the first
 * touch, casts it through the main camera to grab or drag a handle, or drops the held one when no
 * touch is left, and then checks completion. _rcp holds the grabbed handle between frames.
 * Validity is set elsewhere, by the area's triggers; this code only polls it and schedules or
 * cancels the named "EndStep" call.
 */
#include "gameplay/placement/DragRagdollRaycasterStep.h"

#include <algorithm>

#include "core/GameView.h"
#include "engine/camera/Camera.h"
#include "engine/host/Host.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Layers.h"
#include "gameplay/body/BodyRef.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/interactables/TapDoor.h"
#include "gameplay/score/LevelScoring.h"
#include "gameplay/steps/StepTouches.h"

namespace {

constexpr float kRayLength = 100.f;  // world units

// The main camera's ray through a screen point and what it hits first on `mask`, if anything.
std::optional<engine::RaycastHit> CastFromCamera(glm::vec2 screenPosition, engine::LayerMask mask) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  return engine::Physics::Current().Raycast(camera->ScreenPointToRay(screenPosition), kRayLength,
                                            mask);
}

}  // namespace

void DragRagdollRaycasterStep::OnCreate() {
  std::vector<RagdollControlPoint*> found;
  engine::Host::Current().Scenes().FindAll(found);
  // StartStep and CheckCompletion work from this list, so a handle created later is neither
  // switched on nor counted.
  for (RagdollControlPoint* handle : found) {
    _ctrls.emplace_back(handle);
    handle->Object().SetActive(false);
  }
  Step::OnCreate();
  SetCameraLive(LEFTCam.Get(), false);
  SetCameraLive(RIGHTCam.Get(), false);
}

void DragRagdollRaycasterStep::StartStep() {
  _area = engine::Host::Current().Scenes().FindFirst<RagdollValidationArea>();
  if (_area) _area->Show();
  for (const auto& handle : _ctrls)
    if (handle) handle->Object().SetActive(true);
  if (LevelScoring* scoring = LevelScoring::Instance()) scoring->ReportPlacementStarted();
  Step::StartStep();
}

void DragRagdollRaycasterStep::OnFrame() {
  if (!_active) return;
  if (engine::DevelopmentKeyDown("N")) {
    EndStep();
    // Skips CheckCompletion, which could otherwise schedule a second end.
    return;
  }
  if (engine::DevelopmentKeyDown("B")) RigidifyJoints();

  const std::vector<engine::Touch>& touches = StepTouches();
  if (!touches.empty()) {
    const engine::Touch& touch = touches.front();
    // Only a touch that begins can grab: a finger sliding onto a handle from empty space finds
    // _rcp null and drags nothing.
    if (touch.beganThisFrame)
      Grab(touch.position);
    else if (_rcp)
      Drag(touch.position);
  } else if (_rcp) {
    // Clearing _rcp after the release makes this branch, and its sound, run once per drop.
    _rcp->Unconnect();
    _rcp.Reset();
    if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("drop");
  }
  CheckCompletion();
}

void DragRagdollRaycasterStep::Grab(glm::vec2 screenPosition) {
  const auto hit = CastFromCamera(screenPosition, engine::Layers::Mask({"CTRLLayer"}));
  if (!hit) return;
  RagdollControlPoint* handle = hit->object->GetComponent<RagdollControlPoint>();
  if (handle && handle->Active) {
    _rcp = handle;
    handle->Connect();
    if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("grab");
  } else {
    _rcp.Reset();
  }
}

void DragRagdollRaycasterStep::Drag(glm::vec2 screenPosition) {
  // The mask leaves out "CTRLLayer", so handles on that layer don't block the drag ray. A miss
  // asks for no move.
  const auto hit = CastFromCamera(screenPosition, engine::Layers::Mask({"RaycastCTRL", "Ragdoll"}));
  if (hit) _rcp->MoveTowardPoint(hit->point);
}

void DragRagdollRaycasterStep::CheckCompletion() {
  // A null reference counts as valid, and so does an empty list: a step without handles ends by
  // itself after 2 s.
  const bool allValid = std::all_of(_ctrls.begin(), _ctrls.end(),
                                    [](const auto& handle) { return !handle || handle->Valid(); });
  // Scheduled only when not already pending, so the 2 s run from the first fully valid frame. One
  // invalid frame cancels the end and the wait starts over.
  if (!allValid)
    engine::CancelScheduled(*this, "EndStep");
  else if (!engine::IsScheduled(*this, "EndStep"))
    engine::Schedule(*this, "EndStep", 2.0, [this] { EndStep(); });
}

void DragRagdollRaycasterStep::EndStep() {
  // Ended early (N) while the end was pending: it must not end a second time.
  engine::CancelScheduled(*this, "EndStep");
  if (EndParts) EndParts->Play();
  if (auto* view = dynamic_cast<TaviGameView*>(GameView::Instance())) view->SetSuccess();
  for (const auto& handle : _ctrls)
    if (handle) handle->Hide();
  _rcp.Reset();
  if (_area) _area->Object().SetActive(false);
  if (LevelScoring* scoring = LevelScoring::Instance()) scoring->ReportPlacementEnded();
  Step::EndStep();
}

void DragRagdollRaycasterStep::SwitchCamera() {
  engine::QualitySettings::SetShadowDistance(10.f);
  if (TapDoor* door = engine::Host::Current().Scenes().FindFirst<TapDoor>())
    door->Object().SetActive(false);
  const BodyRef* body = BodyRef::Instance();
  // Without a body in the scene the choice falls to RIGHTCam.
  engine::VirtualCamera* chosen = body && body->IsInverted() ? LEFTCam.Get() : RIGHTCam.Get();
  if (FirstRaycastPlan) FirstRaycastPlan->SetActive(false);
  if (SecondRaycastPlan) SecondRaycastPlan->SetActive(true);
  // Off before on: if the switch ran again, VCam could already be the chosen camera, and the
  // reverse order would leave it off.
  SetCameraLive(VCam.Get(), false);
  SetCameraLive(chosen, true);
  VCam = chosen;
  ++_switches;
}

void DragRagdollRaycasterStep::RigidifyJoints() {
  std::vector<engine::ConfigurableJoint*> joints;
  engine::Host::Current().Scenes().FindAll(joints);
  // Repeated calls compound: two give 1.5 * 1.5 = 2.25 times the starting spring.
  for (engine::ConfigurableJoint* joint : joints)
    joint->angularXLimitSpring.spring *= 1.5f;
}
