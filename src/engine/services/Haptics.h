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
  void Play(HapticPattern pattern);
  // Null: no device vibrates (headless).
  void SetRumble(std::unique_ptr<IRumble> rumble) { m_Rumble = std::move(rumble); }

  engine::Event<HapticPattern> OnPlay;

 private:
  std::unique_ptr<IRumble> m_Rumble;
};

}  // namespace engine
