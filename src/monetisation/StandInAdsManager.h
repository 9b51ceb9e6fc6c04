// The desktop game's ad network: it plays a full-screen "video" of its own, so that a player can
// earn the rewards that phones pay for with real ads. The game stands still under it (time scale
// 0); the video runs on unscaled time.
//
//   ShowRV, network fills        counted and reported; the video starts; true
//   ShowRV, no fill              counted and reported; nothing shown; false, no callback
//   ShowRV while a video plays   counted and reported; refused (false): the playing video's
//                                callback stays the one that will be called
//   countdown runs out           fill: callback(true); failing network: callback(false)
//   close (from 1 s on)          callback(false)
//   GetReward                    ends the video now, unrewarded
//
// The callback is called exactly once per video, after isPlayingAd went false and the time scale
// came back. The time scale is put back as it was unless someone else (the pause panel, the
// window's focus) changed it meanwhile: then theirs stands.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/schedule/Routine.h"
#include "monetisation/AdsManagerBase.h"
#include "monetisation/StandInVideoView.h"

class StandInAdsManager : public AdsManagerBase {
 public:
  enum class Fill { Always, Never, FailAfterShowing };

  Fill fill = Fill::Always;
  double videoSeconds = 5.0;  // unscaled
  double closableAfterSeconds = 1.0;
  engine::Ref<StandInVideoView> _video;

  bool ShowRV(RVCallback callback, std::string source) override;
  void GetReward() override;
  // The player's close button; ignored before the video may be closed.
  void CloseVideo();
  // Unscaled seconds the playing video has left (0 when none plays).
  double RemainingSeconds() const;

 protected:
  void OnDestroyed() override;

 private:
  engine::Routine PlayVideo();
  void EndVideo(bool watchedToEnd);

  bool _pending = false;    // a video was shown and its callback has not run
  double _startedAt = 0.0;  // unscaled seconds
  float _timeScaleBefore = 1.f;
  engine::SubscriptionId _closeSubscription = 0;
};
