#include "engine/anim/AudioEvents.h"

namespace engine {

Event<const std::string&, float>& AudioEvents::OnPlay() {
  static Event<const std::string&, float> onPlay;
  return onPlay;
}

}  // namespace engine
