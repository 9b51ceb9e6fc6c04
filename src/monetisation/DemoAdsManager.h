// The template's simulated ad network: a "video" that plays for half a second of scaled game time
// and then ends unrewarded, through the same callback path a real network uses. With the game
// paused (time scale 0) it does not end.
#pragma once

#include "engine/schedule/Routine.h"
#include "monetisation/AdsManagerBase.h"

class DemoAdsManager : public AdsManagerBase {
 public:
  static constexpr double kVideoSeconds = 0.5;

  bool ShowRV(RVCallback callback, std::string source) override;
  void GetReward() override;

 private:
  engine::Routine PlayVideo();
};
