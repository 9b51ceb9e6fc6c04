// A smooth, seeded shake on top of a virtual camera's pose, for hits and misses. Each of the six
// channels (three position, three rotation) is a normalised sum of three sines whose rates and
// phases come from the seed, so a seed always shakes the same way.
//
//   amplitudeGain   0 = still (the pose is left exact); 1 = the base amplitudes below
//   frequencyGain   scales how fast the noise runs; 0 = frozen where it is
//
// Both gains are plain fields so that tweens and the game's shake profiles can drive them.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/camera/CameraPose.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraNoise : public Component {
 public:
  float amplitudeGain = 0.f;
  float frequencyGain = 0.f;
  float positionAmplitude = 1.f;   // metres at gain 1, along each camera axis
  float rotationAmplitude = 10.f;  // degrees at gain 1, about each camera axis
  float frequency = 1.f;           // main rate in hertz at gain 1
  std::uint32_t seed = 0;

  // Runs the noise on by `seconds` × frequency × frequencyGain. Only the first call of a frame
  // counts, so two brains looking at one camera never run it twice as fast.
  void Advance(float seconds, std::int64_t frame);
  // Noise time so far, in seconds at frequency 1.
  double Phase() const { return m_Phase; }

  // The offsets at the current phase: metres along, and degrees about, the camera's own axes.
  glm::vec3 PositionOffset() const;
  glm::vec3 RotationOffset() const;
  // Adds the offsets to a pose (nothing at all at amplitude gain 0).
  void ApplyTo(CameraPose& pose) const;

 private:
  static constexpr int kChannels = 6;
  static constexpr int kWaves = 3;
  struct Wave {
    float rate;   // cycles per unit of phase
    float shift;  // radians
    float weight;
  };

  // In [-1, 1], smooth in the phase.
  float Channel(int channel) const;
  void BuildWaves() const;

  double m_Phase = 0.0;
  std::int64_t m_LastFrame = -1;
  // Derived from the seed on first use and whenever the seed changes.
  mutable std::array<std::array<Wave, kWaves>, kChannels> m_Waves{};
  mutable std::uint32_t m_BuiltSeed = 0;
  mutable bool m_Built = false;
};

}  // namespace engine
