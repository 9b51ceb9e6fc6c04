// Where sounds go until the mixer exists: every sound an AudioSource starts is raised here, once,
// with its volume. The headless runner writes them to the trace; tests listen in. Process-wide.
#pragma once

#include <string>

#include "engine/event/Event.h"

namespace engine {

class AudioEvents {
 public:
  // (sound name, volume 0 to 1; 0 when the source is muted)
  static Event<const std::string&, float>& OnPlay();
};

}  // namespace engine
