/*
 * Keeps a running phase and turns it into small offsets for a pose. Advance moves the phase on,
 * and ApplyTo reads it through Channel, which first rebuilds the wave table if the seed has
 * changed.
 */
#include "engine/camera/CameraNoise.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Euler.h"
#include "engine/random/Random.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void CameraNoise::Advance(float seconds, std::int64_t frame) {
  if (frame == m_LastFrame) return;
  m_LastFrame = frame;
  // Added up step by step, so changing a gain mid-shake alters the speed without making the phase
  // jump.
  m_Phase += static_cast<double>(seconds) * frequency * frequencyGain;
}

void CameraNoise::BuildWaves() const {
  Random random(seed);
  for (auto& channel : m_Waves) {
    // Rates spread around 1 and not multiples of each other, so the sum never repeats visibly.
    const float base[kWaves] = {1.f, 2.13f, 3.71f};
    for (int w = 0; w < kWaves; ++w) {
      // The order of the draws, rate then shift, is part of what a seed means: swapping them
      // changes its shake.
      channel[w].rate = base[w] * random.Range(0.8f, 1.2f);
      channel[w].shift = random.Range(0.f, static_cast<float>(kTwoPi));
      channel[w].weight = 1.f / static_cast<float>(w + 1);
    }
  }
  m_BuiltSeed = seed;
  m_Built = true;
}

float CameraNoise::Channel(int channel) const {
  if (!m_Built || m_BuiltSeed != seed) BuildWaves();
  double sum = 0.0;
  double weights = 0.0;
  for (const Wave& w : m_Waves[channel]) {
    sum += w.weight * std::sin(kTwoPi * w.rate * m_Phase + w.shift);
    weights += w.weight;
  }
  // The weights 1, 1/2 and 1/3 add up to 11/6; dividing by that keeps the result within [-1, 1].
  return static_cast<float>(sum / weights);
}

glm::vec3 CameraNoise::PositionOffset() const {
  const float scale = amplitudeGain * positionAmplitude;
  return glm::vec3(Channel(0), Channel(1), Channel(2)) * scale;
}

glm::vec3 CameraNoise::RotationOffset() const {
  const float scale = amplitudeGain * rotationAmplitude;
  return glm::vec3(Channel(3), Channel(4), Channel(5)) * scale;
}

void CameraNoise::ApplyTo(CameraPose& pose) const {
  if (amplitudeGain == 0.f) return;
  // Must come before the rotation is shaken, so the offset runs along the unshaken axes.
  pose.position += pose.rotation * PositionOffset();
  pose.rotation = glm::normalize(pose.rotation * QuatFromEuler(RotationOffset()));
}

}  // namespace engine
