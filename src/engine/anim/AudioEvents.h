// Where sounds go: every sound an AudioSource starts is raised here, once, and every looping
// sound it stops. The window's AudioOutput mixes them, the trace writes them, tests listen in.
// Process-wide.
#pragma once

#include <string_view>

#include "engine/audio/SoundSettings.h"
#include "engine/event/Event.h"

namespace engine {

struct SoundCall {
  // The name lives as long as the call: copy it to keep it.
  std::string_view name;
  float volume;        // 0 to 1: the source's volume (0 when the source itself is muted)
  SoundGroup group;    // whose volume and mute apply on top
  bool muted;          // the source or its group is muted: nothing of it is heard
  bool loop;           // plays on until its source stops it (AudioEvents::OnStop)
  const void* source;  // who started it, to stop a loop by; compare only
};

class AudioEvents {
 public:
  static Event<const SoundCall&>& OnPlay();
  // A source stopped what it plays (its loop, if any): (source, as in SoundCall::source).
  static Event<const void*>& OnStop();
};

}  // namespace engine
