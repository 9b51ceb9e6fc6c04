/*
 * Plays haptic patterns as timed bursts on one SDL device, picked once in Open: a controller that
 * can rumble, else a haptic device, else a silent object. Pulses that start at 0 ms play at once;
 * later ones wait in m_Due, which moves on only when Pump is called. The held device keeps its SDL
 * subsystem started until the destructor.
 */
#include "engine/platform/SdlRumble.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr std::array<RumblePulse, 1> kLight{{{0.35f, 0, 20}}};
constexpr std::array<RumblePulse, 1> kRigid{{{0.85f, 0, 45}}};
// Keep pulses in order of start, since Pump tests only the front of the queue. Begun at tick 1000,
// these start at 1000, 1110 and 1220.
constexpr std::array<RumblePulse, 3> kSuccess{{{0.5f, 0, 40}, {0.5f, 110, 40}, {1.f, 220, 160}}};

class NoRumble : public IRumble {
 public:
  void Rumble(HapticPattern) override {}
};

}  // namespace

std::span<const RumblePulse> SdlRumble::Pulses(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact:
      return kLight;
    case HapticPattern::RigidImpact:
      return kRigid;
    case HapticPattern::Success:
      return kSuccess;
  }
  // A value outside the enum gives no pulses, so Rumble then only clears the queue.
  return {};
}

std::unique_ptr<IRumble> SdlRumble::Open() {
  std::unique_ptr<SdlRumble> rumble(new SdlRumble());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    for (int i = 0; i < SDL_NumJoysticks() && !rumble->m_Controller; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_GameController* controller = SDL_GameControllerOpen(i);
      if (controller && SDL_GameControllerHasRumble(controller)) {
        rumble->m_Controller = controller;
      } else if (controller) {
        SDL_GameControllerClose(controller);
      }
    }
    // SDL counts subsystem starts, so this undoes just the one above.
    if (!rumble->m_Controller) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  if (!rumble->m_Controller && SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    for (int i = 0; i < SDL_NumHaptics() && !rumble->m_Haptic; ++i) {
      SDL_Haptic* haptic = SDL_HapticOpen(i);
      // The support query is negative on error, hence the comparison with SDL_TRUE instead of a
      // plain truth test.
      if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
          SDL_HapticRumbleInit(haptic) == 0) {
        rumble->m_Haptic = haptic;
      } else if (haptic) {
        SDL_HapticClose(haptic);
      }
    }
    if (!rumble->m_Haptic) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  if (!rumble->m_Controller && !rumble->m_Haptic) return std::make_unique<NoRumble>();
  Log::Info(rumble->m_Controller ? "vibration: the game controller's rumble"
                                 : "vibration: the device's haptic rumble");
  return rumble;
}

SdlRumble::~SdlRumble() {
  if (m_Controller) {
    // The device is closed before the subsystem it belongs to is released.
    SDL_GameControllerClose(m_Controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  if (m_Haptic) {
    SDL_HapticClose(m_Haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
}

void SdlRumble::Rumble(HapticPattern pattern) {
  // A new pattern cuts short what is left of the last one, as a phone's does.
  m_Due.clear();
  const std::uint64_t now = SDL_GetTicks64();
  for (const RumblePulse& pulse : Pulses(pattern)) {
    if (pulse.startMs == 0) {
      Start(pulse);
    } else {
      m_Due.push_back({now + pulse.startMs, pulse});
    }
  }
}

void SdlRumble::Pump() {
  if (m_Due.empty()) return;
  const std::uint64_t now = SDL_GetTicks64();
  // After a late call, all overdue pulses start back to back in this loop.
  while (!m_Due.empty() && m_Due.front().atMs <= now) {
    Start(m_Due.front().pulse);
    m_Due.erase(m_Due.begin());
  }
}

void SdlRumble::Start(const RumblePulse& pulse) {
  if (m_Controller) {
    // Both motors, the low-frequency one a little softer: a knock rather than a whine.
    const auto high = static_cast<Uint16>(std::clamp(pulse.strength, 0.f, 1.f) * 0xFFFF);
    // Strength 0.5 gives high 32767 and low 24575; the product is computed as int, so it cannot
    // overflow 16 bits.
    const auto low = static_cast<Uint16>(high * 3 / 4);
    SDL_GameControllerRumble(m_Controller, low, high, pulse.lengthMs);
  } else if (m_Haptic) {
    SDL_HapticRumblePlay(m_Haptic, pulse.strength, pulse.lengthMs);
  }
}

}  // namespace engine
