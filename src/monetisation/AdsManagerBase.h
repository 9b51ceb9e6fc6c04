// The one entry point through which the game asks for advertising: rewarded videos (RV),
// interstitials (IS, counted as full-screen ads, FS) and banners. Every request is counted in the
// store and reported to both analytics channels, then handed to the ad network; the base has no
// network, so its ShowRV returns false and no callback follows.
//
//   request       counter         product event   design event     result (base)
//   ShowRV        "RV_Seen" + 1   "RV_Seen"       "RV:" + source   false, callback stored
//   ShowIS        "FS_Seen" + 1   "FS_Seen"       "IS:" + source   true (nothing at all when
//                                                                  "bg_no_ads" is exactly 1)
//   ShowBanner    -               -               -                -
//
// Callers grant a reward only when the callback says true. One manager lives for the whole run
// (it survives scene loads); the copy a later scene makes destroys itself at creation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"

class AdsManagerBase : public MonoSingleton<AdsManagerBase> {
 public:
  // Called when a rewarded video ends: true means the reward is earned.
  using RVCallback = std::function<void(bool success)>;
  // The outcome of an interstitial (stored only: no network here ends one).
  using FSCallback = std::function<void(bool success)>;

  // What happened to an ad, for the trace and tools that watch the whole run: "rv", "is" or
  // "banner"; the placement; "request", "shown", "closed", "rewarded" or "unavailable".
  struct AdOperation {
    std::string_view format;
    std::string_view placement;
    std::string_view op;
  };
  static engine::Event<const AdOperation&>& OnAnyAd() {
    static engine::Event<const AdOperation&> event;
    return event;
  }

  // True while a rewarded video plays (the gallery ignores level taps meanwhile).
  bool isPlayingAd = false;

  // True when a video is being shown and the callback will follow.
  virtual bool ShowRV(RVCallback callback, std::string source);
  // Always true.
  virtual bool ShowIS(FSCallback callback, std::string source);
  virtual void ShowBanner() {}
  // Ends the pending rewarded video by calling its callback (with false in the base).
  virtual void GetReward();

 protected:
  void OnCreate() override;

  // What the base ShowRV does before it says no: the callback stored, the request counted and
  // reported. Managers with a network call it, then show their video.
  void StoreRVRequest(RVCallback callback, const std::string& source);
  // The counting and the two analytics events of a rewarded-video request.
  void SendRVEvents(const std::string& source);
  static void Notify(std::string_view format, std::string_view placement, std::string_view op) {
    OnAnyAd().Notify(AdOperation{format, placement, op});
  }

  // The latest rewarded-video request's; each request replaces it, nothing clears it.
  RVCallback _rvCallback;
  FSCallback _fsCallback;
  // The placement of the latest rewarded-video request, for the trace.
  std::string _rvSource;
};
