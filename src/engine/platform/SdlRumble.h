// The device's vibration through SDL: a game controller's rumble where one is plugged in, else
// the first haptic device that can rumble (a phone's vibrator is one). Open gives a silent
// stand-in where there is neither, so the game never asks whether it can vibrate.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/services/IRumble.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

// One burst of the motor: how hard (0 to 1), how long, and how long after the pattern's start.
struct RumblePulse {
  float strength = 0.f;
  std::uint32_t startMs = 0;
  std::uint32_t lengthMs = 0;
};

class SdlRumble : public IRumble {
 public:
  // The motor a pattern is played with: a light impact is a short tick, a rigid impact a firm
  // knock, the success pattern two taps and a longer buzz.
  static std::span<const RumblePulse> Pulses(HapticPattern pattern);

  // The device's rumble, or a stand-in that does nothing when there is no device to shake.
  static std::unique_ptr<IRumble> Open();
  ~SdlRumble() override;

  void Rumble(HapticPattern pattern) override;
  // Starts the pattern's later pulses when they are due; called once a frame by the window.
  void Pump();

 private:
  SdlRumble() = default;
  void Start(const RumblePulse& pulse);

  _SDL_GameController* m_Controller = nullptr;
  _SDL_Haptic* m_Haptic = nullptr;
  // The pulses still to come, with the tick (SDL milliseconds) each is due at.
  struct Due {
    std::uint64_t atMs = 0;
    RumblePulse pulse;
  };
  std::vector<Due> m_Due;
};

}  // namespace engine
