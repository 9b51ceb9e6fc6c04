/*
 * Swings a needle, turns its angle into a multiplier frame by frame, and lets two buttons settle
 * the reward. Init resets the state, starts the swing and schedules the regular button. From then
 * on buttonClicked and rewardGiven carry the state: the first closes the video button, the second
 * ensures a single payout. Coins are left to the parent success view, which is told only whether
 * the multiplied reward was earned.
 */
#include "ui/RV_FortuneWheel.h"

#include <string>

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "engine/tween/Tweens.h"
#include "monetisation/AdsManagerBase.h"
#include "ui/CustomizableSuccesView.h"

std::int32_t RV_FortuneWheel::MultiplierAt(float z) const {
  // The tests depend on their order, since each later one relies on the earlier ones having
  // failed. A needle at -30 degrees reads 330: not below 200, not above 336, but above 292, so
  // multiplicator_3.
  if (z < 200.f) return z > 36.f ? multiplicator_1 : multiplicator_2;
  if (z > 336.f) return multiplicator_2;
  if (z > 292.f) return multiplicator_3;
  return multiplicator_4;
}

void RV_FortuneWheel::Init() {
  customizableSuccesView = Object().GetComponentInParent<CustomizableSuccesView>();
  const GameManager* game = GameManager::Instance();
  reward = game ? game->Reward() : 0;
  reward_multiplicated = reward * MultiplierAt(0.f);
  if (engine::Label* label = regRewardText.Get()) label->text = std::to_string(reward);
  buttonClicked = false;
  rewardGiven = false;
  Swing();
  engine::StartRoutine(*this, RevealRegularButton());
}

void RV_FortuneWheel::Swing() {
  engine::LayoutRectangle* arrow = arrowRectangle.Get();
  if (!arrow) return;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  engine::Transform& t = arrow->Object().GetTransform();
  const engine::Ref<RV_FortuneWheel> self(this);
  // One sequence covers a swing to each side and its completion builds the next. The member is
  // replaced every time, so StopRotation kills the one now running.
  arrowSequence = tweens.NewSequence(*this);
  arrowSequence
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, kSwingDegrees), rotationDuration)
                  .SetEase(engine::Ease::Linear))
      .Append(tweens.LocalRotateTo(t, glm::vec3(0.f, 0.f, -kSwingDegrees), rotationDuration)
                  .SetEase(engine::Ease::Linear))
      .OnComplete([self] {
        if (self) self->Swing();
      });
}

void RV_FortuneWheel::OnFrame() {
  const engine::LayoutRectangle* arrow = arrowRectangle.Get();
  const float z = arrow ? arrow->Object().GetTransform().LocalEulerAngles().z : 0.f;
  // Still recomputed after the needle has stopped, when the angle no longer changes and the amount
  // stays put. A reward of 50 over a sector of 3 shows 150.
  reward_multiplicated = reward * MultiplierAt(z);
  if (engine::Label* label = rvRewardText.Get()) label->text = std::to_string(reward_multiplicated);
}

engine::Routine RV_FortuneWheel::RevealRegularButton() {
  engine::SceneObject* button = delayedButton.Get();
  if (!button) co_return;
  button->SetActive(false);
  co_await engine::WaitSeconds(kRegularButtonDelay);
  // Fetched again because the button may have been destroyed during the wait.
  button = delayedButton.Get();
  if (!button) co_return;
  button->SetActive(true);
  engine::Transform& t = button->GetTransform();
  const glm::vec3 s = t.LocalScale();
  // The scene's scale was read before shrinking, so the bounce ends at the original size: 1 drops
  // to 0.8 and grows back to 1.
  t.SetLocalScale(0.8f * s);
  engine::Host::Current().Tweens().LocalScaleTo(t, s, 0.35f).SetEase(engine::Ease::OutBounce);
}

void RV_FortuneWheel::ButtonClicked(bool rv) {
  if (rv) {
    if (buttonClicked) return;
    AdsManagerBase* ads = AdsManagerBase::Instance();
    const engine::Ref<RV_FortuneWheel> self(this);
    const bool started = ads && ads->ShowRV(
                                    [self](bool success) {
                                      if (self) self->HandleFortuneWheelReward(success);
                                    },
                                    kPlacement);
    if (!started) return;  // no video: the needle swings on, the button can be pressed again
    buttonClicked = true;
    StopRotation();
    return;
  }
  if (!buttonClicked || !rewardGiven) {
    // The first press, or the first after a video that paid nothing.
    buttonClicked = true;
    // With both flags now set, the video button is ignored and the next regular press continues.
    PayPlain();
    return;
  }
  if (CustomizableSuccesView* view = customizableSuccesView.Get()) view->OnContinueButton();
}

void RV_FortuneWheel::PayPlain() {
  rewardGiven = true;
  if (CustomizableSuccesView* view = customizableSuccesView.Get())
    view->GetFortuneWheelButtonsReward(false);
}

void RV_FortuneWheel::StopRotation() {
  arrowSequence.Kill();
}

void RV_FortuneWheel::HandleFortuneWheelReward(bool p_success) {
  // The plain reward can be taken while a video is pending; a success arriving after that finds
  // rewardGiven set and pays nothing more.
  if (!p_success || rewardGiven) return;
  rewardGiven = true;
  if (CustomizableSuccesView* view = customizableSuccesView.Get())
    view->GetFortuneWheelButtonsReward(true);
}
