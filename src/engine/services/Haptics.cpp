/*
 * Drives the rumble first, then tells OnPlay's listeners.
 */
#include "engine/services/Haptics.h"

namespace engine {

void Haptics::Play(HapticPattern pattern) {
  if (m_Rumble && !m_Muted) m_Rumble->Rumble(pattern);
  OnPlay.Notify(pattern);
}

}  // namespace engine
