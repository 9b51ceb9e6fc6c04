// Haptic feedback: the game plays a pattern, the rumble (from the platform layer, none headless)
// shakes the device, and OnPlay lets the headless runner trace it.
#pragma once

#include <memory>

#include "engine/event/Event.h"
#include "engine/services/HapticPattern.h"
#include "engine/services/IRumble.h"

namespace engine {

class Haptics {
 public:
  // Rumbles unless muted; OnPlay is raised either way, so muting never changes what the game or
  // the trace sees (the trace asks IsMuted).
  void Play(HapticPattern pattern);
  void SetMuted(bool muted) { m_Muted = muted; }
  bool IsMuted() const { return m_Muted; }
  // Null: no device vibrates (headless).
  void SetRumble(std::unique_ptr<IRumble> rumble) { m_Rumble = std::move(rumble); }

  engine::Event<HapticPattern> OnPlay;

 private:
  std::unique_ptr<IRumble> m_Rumble;
  bool m_Muted = false;
};

}  // namespace engine
