/*
 * Plays one timed video at a time and reports how it ended. ShowRV sets the time scale to 0, shows
 * the view and starts PlayVideo, which checks unscaled time each frame. The end of the countdown,
 * CloseVideo and GetReward all lead to EndVideo, which runs the callback. They share _pending:
 * while it is true a new request is refused, and once it is false the loop stops and a late close
 * does nothing.
 */
#include "monetisation/StandInAdsManager.h"

#include "engine/host/Host.h"

bool StandInAdsManager::ShowRV(RVCallback callback, std::string source) {
  if (_pending) {
    // Only the events are sent: StoreRVRequest would replace the callback of the video still
    // playing.
    SendRVEvents(source);
    Notify("rv", source, "unavailable");
    return false;
  }
  StoreRVRequest(std::move(callback), source);
  if (fill == Fill::Never) {
    Notify("rv", source, "unavailable");
    return false;
  }
  engine::Clock& clock = engine::Host::Current().Time();
  _pending = true;
  isPlayingAd = true;
  _startedAt = clock.UnscaledTime();
  _timeScaleBefore = clock.TimeScale();
  clock.SetTimeScale(0.f);
  if (StandInVideoView* video = _video.Get()) {
    video->Show();
    video->SetTime(videoSeconds, videoSeconds, false);
    // An id of 0 means not yet subscribed; the one handler then serves later videos too, so a
    // click does not call CloseVideo twice.
    if (engine::Button* close = video->CloseButton.Get(); close && _closeSubscription == 0)
      _closeSubscription = close->OnClick.Subscribe([this] { CloseVideo(); });
  }
  Notify("rv", source, "shown");
  engine::StartRoutine(*this, PlayVideo());
  return true;
}

double StandInAdsManager::RemainingSeconds() const {
  if (!_pending) return 0.0;
  const double elapsed = engine::Host::Current().Time().UnscaledTime() - _startedAt;
  return elapsed < videoSeconds ? videoSeconds - elapsed : 0.0;
}

engine::Routine StandInAdsManager::PlayVideo() {
  while (_pending) {
    const double remaining = RemainingSeconds();
    // With the default times, 4.2 s left of 5 means 0.8 s played and no close button; at 4.0 s
    // left, 1.0 s has played and it appears.
    if (StandInVideoView* video = _video.Get())
      video->SetTime(remaining, videoSeconds, videoSeconds - remaining >= closableAfterSeconds);
    if (remaining <= 0.0) {
      EndVideo(true);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void StandInAdsManager::CloseVideo() {
  if (!_pending) return;
  const double elapsed = engine::Host::Current().Time().UnscaledTime() - _startedAt;
  // Checked here as well as in the view, since CloseVideo is public and can be called without the
  // button.
  if (elapsed < closableAfterSeconds) return;
  EndVideo(false);
}

void StandInAdsManager::GetReward() {
  if (_pending) EndVideo(false);
}

void StandInAdsManager::EndVideo(bool watchedToEnd) {
  // Cleared before the callback runs, so that a ShowRV made from inside it is accepted, not
  // refused.
  _pending = false;
  isPlayingAd = false;
  if (StandInVideoView* video = _video.Get()) video->Hide();
  engine::Clock& clock = engine::Host::Current().Time();
  if (clock.TimeScale() == 0.f) clock.SetTimeScale(_timeScaleBefore);
  const bool rewarded = watchedToEnd && fill == Fill::Always;
  Notify("rv", _rvSource, "closed");
  if (rewarded) Notify("rv", _rvSource, "rewarded");
  // A copy: the callback may ask for the next video, which replaces the stored one.
  RVCallback callback = _rvCallback;
  if (callback) callback(rewarded);
}

void StandInAdsManager::OnDestroyed() {
  if (StandInVideoView* video = _video.Get()) {
    if (engine::Button* close = video->CloseButton.Get())
      close->OnClick.Unsubscribe(_closeSubscription);
  }
  // Never leave the game standing still behind a video that can no longer end.
  if (_pending) {
    engine::Clock& clock = engine::Host::Current().Time();
    if (clock.TimeScale() == 0.f) clock.SetTimeScale(_timeScaleBefore);
  }
  AdsManagerBase::OnDestroyed();
}
