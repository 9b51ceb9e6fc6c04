// A source of sounds on an object. Headless it is silent: each sound it starts is raised on
// AudioEvents::OnPlay, and it counts itself playing for the sound's length in the SoundTable,
// in unscaled time (sounds go on while the game is paused).
//
//   call              what it does
//   Play(s)           starts s, replacing the sound Play started before
//   PlayOneShot(s)    starts s over whatever plays; nothing replaces or stops it but Stop
//   Stop()            silences both (also when the source is disabled)
//   IsPlaying()       a sound started by either is still within its length (a looping one: until
//                     stopped)
//
// A muted source, or one whose group is muted (SoundSettings), still plays (and is raised with
// muted set), so muting never changes what the game sees.
#pragma once

#include "engine/audio/SoundSettings.h"

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Clock.h"

namespace engine {

class AudioSource : public Component {
 public:
  float volume = 1.f;  // 0 to 1; values outside are clamped when a sound starts
  bool mute = false;
  SoundGroup group = SoundGroup::Effects;
  // Play starts its sound looping, until Stop (the music); PlayOneShot never loops.
  bool loop = false;

  void Play(const std::string& sound);
  void PlayOneShot(const std::string& sound);
  void Stop();
  bool IsPlaying() const;
  // The sound Play started last; empty before that.
  const std::string& Sound() const { return m_Sound; }

 protected:
  void OnDisabled() override { Stop(); }

 private:
  // The end of the sound in unscaled microseconds since start-up (the largest there is for a
  // loop), or -1 when it cannot start.
  Microseconds Start(const std::string& sound, const char* call, bool looping);

  std::string m_Sound;
  Microseconds m_PlayEndUs = 0;     // of the sound Play started
  Microseconds m_OneShotEndUs = 0;  // of the last one-shot to end
};

}  // namespace engine
