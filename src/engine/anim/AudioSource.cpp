/*
 * Turns play and stop calls into events and tracks playback as two end times in unscaled
 * microseconds, one for Play and one for one-shots. Start raises the sound and returns its end, or
 * -1 with nothing raised; the callers store that end, and IsPlaying compares the later one with
 * the clock.
 */
#include "engine/anim/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/anim/AudioEvents.h"
#include "engine/anim/SoundTable.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace engine {

Microseconds AudioSource::Start(const std::string& sound, const char* call, bool looping) {
  if (sound.empty()) {
    Log::Warning("audio source on " + Name() + ": " + call + " without a sound name");
    return -1;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio source on " + Name() + ": " + call + " " + sound +
                 " on a disabled or inactive source; nothing plays");
    return -1;
  }
  AudioEvents::OnPlay().Notify(SoundCall{sound, mute ? 0.f : std::clamp(volume, 0.f, 1.f), group,
                                         mute || SoundSettings::Muted(group), looping, this});
  // No clock reading reaches this, so a loop counts as playing until its end is overwritten.
  if (looping) return std::numeric_limits<Microseconds>::max();
  return Host::Current().Time().UnscaledTimeUs() + ToMicroseconds(SoundTable::Seconds(sound));
}

void AudioSource::Play(const std::string& sound) {
  if (loop && m_PlayEndUs > 0) AudioEvents::OnStop().Notify(this);  // one loop at a time
  const Microseconds end = Start(sound, "Play", loop);
  if (end < 0) return;
  m_Sound = sound;
  m_PlayEndUs = end;
}

void AudioSource::PlayOneShot(const std::string& sound) {
  const Microseconds end = Start(sound, "PlayOneShot", false);
  // A short one-shot must not cut off a longer one: with ends 900 and then 400, 900 stays.
  if (end >= 0) m_OneShotEndUs = std::max(m_OneShotEndUs, end);
}

void AudioSource::Stop() {
  if (m_PlayEndUs > 0 || m_OneShotEndUs > 0) AudioEvents::OnStop().Notify(this);
  m_PlayEndUs = 0;
  m_OneShotEndUs = 0;
}

bool AudioSource::IsPlaying() const {
  Host* host = Host::TryCurrent();
  if (!host) return false;
  return host->Time().UnscaledTimeUs() < std::max(m_PlayEndUs, m_OneShotEndUs);
}

}  // namespace engine
