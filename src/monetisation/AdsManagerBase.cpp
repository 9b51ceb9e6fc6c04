/*
 * Records ad requests before a network acts on them: the request is announced, a stored counter
 * goes up, and both analytics channels get an event. A manager with a network overrides ShowRV,
 * calls StoreRVRequest and later ends the video through GetReward, which answers the callback kept
 * from the request.
 */
#include "monetisation/AdsManagerBase.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "monetisation/NoAdsManager.h"

namespace {

// The zero-based level number of the level on screen: the ads events carry it as it is stored.
int LevelNumber() {
  const GameManager* game = GameManager::Instance();
  return game ? game->CurrentLevel() : 0;
}

// n = the stored counter + 1, stored back.
int CountUp(const char* key) {
  // A missing counter reads as 0, so the first request is reported as 1.
  engine::PersistentStore& store = engine::Host::Current().Store();
  const int n = store.GetInt(key, 0) + 1;
  store.SetInt(key, n);
  return n;
}

}  // namespace

void AdsManagerBase::OnCreate() {
  AdsManagerBase* first = Instance();
  // A later copy has to return here, or it would be kept across loads beside the first.
  if (first && first != this) {
    engine::Destroy(Object());
    return;
  }
  engine::Host::Current().Scenes().KeepAcrossLoads(Object());
}

bool AdsManagerBase::ShowRV(RVCallback callback, std::string source) {
  // The callback is kept although no video follows, so a later GetReward would still call it.
  StoreRVRequest(std::move(callback), source);
  Notify("rv", source, "unavailable");
  return false;
}

void AdsManagerBase::StoreRVRequest(RVCallback callback, const std::string& source) {
  _rvCallback = std::move(callback);
  _rvSource = source;
  SendRVEvents(source);
}

void AdsManagerBase::SendRVEvents(const std::string& source) {
  Notify("rv", source, "request");
  const int n = CountUp("RV_Seen");
  engine::Services& services = engine::Host::Current().Services();
  services.ProductAnalytics().Event(
      "RV_Seen", {{"Level_Number", LevelNumber()}, {"RV_seen", n}, {"Source", source}});
  services.Analytics().Design("RV:" + source, 1.f);
}

bool AdsManagerBase::ShowIS(FSCallback callback, std::string source) {
  // With ads switched off the request leaves no trace: nothing is announced or counted, and the
  // stored callback is not replaced.
  if (engine::Host::Current().Store().GetInt(NoAdsManager::kNoAdsKey, 0) == 1) return true;
  _fsCallback = std::move(callback);
  Notify("is", source, "request");
  const int n = CountUp("FS_Seen");
  engine::Services& services = engine::Host::Current().Services();
  services.ProductAnalytics().Event(
      "FS_Seen", {{"Level_Number", LevelNumber()}, {"FS_seen", n}, {"Source", source}});
  services.Analytics().Design("IS:" + source, 1.f);
  return true;
}

void AdsManagerBase::GetReward() {
  // The callback stays: a second GetReward calls it again, as the base always did.
  if (_rvCallback) _rvCallback(false);
}
