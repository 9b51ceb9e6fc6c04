/*
 * Keeps the _active flag, the camera and the sequencer together: a start sets the flag and shows
 * text and camera, and an end undoes the flag and camera before it calls GoNextStep.
 */
#include "gameplay/steps/Step.h"

#include "core/GameView.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/hud/TaviGameView.h"
#include "gameplay/steps/StepManager.h"

void SetCameraLive(engine::VirtualCamera* camera, bool live) {
  if (camera) camera->Object().SetActive(live);
}

void Step::OnCreate() {
  SetCameraLive(VCam.Get(), false);
}

void Step::StartStep() {
  _active = true;
  if (auto* view = dynamic_cast<TaviGameView*>(GameView::Instance())) view->SetText(ShowText);
  SetCameraLive(VCam.Get(), true);
}

void Step::EndStep() {
  if (!_active) return;
  // Cleared before GoNextStep, so a second EndStep made from inside that call returns at the check
  // above.
  _active = false;
  SetCameraLive(VCam.Get(), false);
  if (StepManager* steps = StepManager::Instance()) steps->GoNextStep();
}

void Step::StopStep() {
  _active = false;
  engine::Host::Current().Calls().CancelAll(*this);
  SetEnabled(false);
}
