/*
 * Plays a pretend video as a coroutine that waits, then ends the request through GetReward.
 */
#include "monetisation/DemoAdsManager.h"

#include "engine/host/Host.h"

bool DemoAdsManager::ShowRV(RVCallback callback, std::string source) {
  StoreRVRequest(std::move(callback), source);
  isPlayingAd = true;
  Notify("rv", _rvSource, "shown");
  engine::StartRoutine(*this, PlayVideo());
  return true;
}

engine::Routine DemoAdsManager::PlayVideo() {
  co_await engine::WaitSeconds(kVideoSeconds);
  // Cleared before the callback runs, so a callback that starts another video keeps its flag.
  isPlayingAd = false;
  Notify("rv", _rvSource, "closed");
  GetReward();
}

void DemoAdsManager::GetReward() {
  AdsManagerBase::GetReward();
}
