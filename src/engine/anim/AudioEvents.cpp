/*
 * Holds the two process-wide sound events as function-local statics, each built on first use.
 */
#include "engine/anim/AudioEvents.h"

namespace engine {

Event<const SoundCall&>& AudioEvents::OnPlay() {
  static Event<const SoundCall&> onPlay;
  return onPlay;
}

Event<const void*>& AudioEvents::OnStop() {
  static Event<const void*> onStop;
  return onStop;
}

}  // namespace engine
