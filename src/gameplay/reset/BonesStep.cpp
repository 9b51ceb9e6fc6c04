/*
 * Chains two scheduled calls: StartStep queues StartAnimator, which queues EndStep, so the handles
 * stay shown through both waits.
 */
#include "gameplay/reset/BonesStep.h"

#include "engine/host/Host.h"
#include "engine/render/QualitySettings.h"

void BonesStep::ShowFakes(bool shown) {
  for (const auto& fake : FakeCTRL)
    if (fake) fake->SetActive(shown);
}

void BonesStep::OnCreate() {
  ShowFakes(false);
  Step::OnCreate();
}

void BonesStep::StartStep() {
  engine::QualitySettings::SetShadowDistance(10.f);
  Step::StartStep();
  engine::Schedule(*this, "StartAnimator", StartDelay, [this] { StartAnimator(); });
  ShowFakes(true);
  if (BonesAnimator) BonesAnimator->SetEnabled(true);
}

void BonesStep::StartAnimator() {
  // Queued only now, so Duration counts from the trigger: with StartDelay 0.5 and Duration 3 the
  // step ends 3.5 seconds after its start.
  engine::Schedule(*this, "EndStep", Duration, [this] { EndStep(); });
  if (BonesAnimator) BonesAnimator->SetTrigger("start");
}

void BonesStep::EndStep() {
  ShowFakes(false);
  Step::EndStep();
}
