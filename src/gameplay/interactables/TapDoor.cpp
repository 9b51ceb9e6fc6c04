#include "gameplay/interactables/TapDoor.h"

#include "core/GameView.h"
#include "engine/host/Host.h"
#include "engine/physics/Collider.h"
#include "gameplay/hud/TaviGameView.h"

void TapDoor::OnTap() {
  TapStep* step = Step.Get();
  // A door tapped before its step runs (during the intro, say) stays shut: opening it then would
  // end a step that has not started.
  if (_done || !step || !step->Started()) return;
  SetCameraLive(SecondCam.Get(), true);
  SetCameraLive(step->VCam.Get(), false);
  step->VCam = SecondCam;  // so that the step's end turns the door camera off
  engine::Host::Current().Services().Haptics().Play(engine::HapticPattern::RigidImpact);
  if (engine::AudioSource* audio = Audio.Get()) audio->PlayOneShot("door");
  _done = true;
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  engine::Host::Current()
      .Tweens()
      .LocalRotateTo(GetTransform(), kOpenEulerAngles, kOpenSeconds)
      .OnComplete([step = Step] {
        if (step) step->EndStep();
      });
  if (auto* view = dynamic_cast<TaviGameView*>(GameView::Instance())) view->SetSuccess();
}

void TapDoor::OnFrame() {
  engine::SceneObject* hint = TapCallToAction.Get();
  if (!hint) return;
  const TapStep* step = Step.Get();
  const bool show = step && step->Started() && !_done;
  if (hint->ActiveSelf() != show) hint->SetActive(show);
}
