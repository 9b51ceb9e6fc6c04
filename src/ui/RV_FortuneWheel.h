// The fortune wheel: the success screen's coin reward as a needle swinging over a half-dial of
// four sectors, each a multiplier of the level's reward. The video button stops the needle and,
// once the video is watched, pays the reward times the multiplier under it; the regular button,
// revealed after two seconds, pays the plain reward. The success screen does the paying (coins
// fly, the balance grows 0.5 s later, then it continues).
//
//   state            video button                        regular button
//   idle (swinging)  ShowRV; if a video starts: stop     pay the plain reward -> paid
//                    the needle -> video requested
//   video requested  ignored                             pay the plain reward -> paid
//   paid             ignored                             continue
// A video that reports success while nothing is paid pays the multiplied reward; one that fails
// or is closed pays nothing and leaves the regular button as the way on.
//
// Sectors by the needle's local z angle read in [0, 360) (-24 degrees reads 336):
//   36 < z < 200        sector 1, multiplicator_1       (to the positive side)
//   z <= 36 or z > 336  centre, multiplicator_2
//   292 < z <= 336      sector 3, multiplicator_3
//   200 <= z <= 292     sector 4, multiplicator_4       (the far negative end)
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/schedule/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"

class CustomizableSuccesView;

class RV_FortuneWheel : public engine::Component {
 public:
  static constexpr const char* kPlacement = "WinScreenFortuneWheel";
  static constexpr float kSwingDegrees = 85.f;
  static constexpr double kRegularButtonDelay = 2.0;  // seconds

  // Scene data: the builder sets the swing and the multipliers to match the dial it draws.
  float rotationDuration = 1.f;  // seconds of one half-swing
  std::int32_t multiplicator_1 = 1;
  std::int32_t multiplicator_2 = 1;
  std::int32_t multiplicator_3 = 1;
  std::int32_t multiplicator_4 = 1;
  std::int32_t reward = 0;
  std::int32_t reward_multiplicated = 0;
  engine::Ref<engine::LayoutRectangle> arrowRectangle;
  engine::Ref<engine::Label> rvRewardText;
  engine::Ref<engine::Label> regRewardText;
  engine::Ref<engine::SceneObject> delayedButton;

  // Starts the wheel; called by the success screen as it shows.
  void Init();
  // Bound to both buttons: true from the video button, false from the regular one.
  void ButtonClicked(bool rv);
  void StopRotation();
  void HandleFortuneWheelReward(bool p_success);

  // The multiplier under a needle at local z angle `z` (degrees, read in [0, 360)).
  std::int32_t MultiplierAt(float z) const;

  // --- read by tests and the autoplayer ---
  bool Swinging() const { return arrowSequence.IsPlaying(); }
  bool ButtonAccepted() const { return buttonClicked; }
  bool RewardGiven() const { return rewardGiven; }

 protected:
  void OnFrame() override;

 private:
  void Swing();
  void PayPlain();
  engine::Routine RevealRegularButton();

  engine::Sequence arrowSequence;
  engine::Ref<CustomizableSuccesView> customizableSuccesView;
  bool buttonClicked = false;
  bool rewardGiven = false;
};
