/*
 * Simulates particles in a fixed pool whose live ones are packed at the front. Each frame ages and
 * moves them, then, while emitting, turns the slice of effect time just passed into bursts and
 * rate-driven spawns. Play resets only the emission clock and the fractional debt, so particles
 * from an earlier play live on. Positions are set in world space at spawn, and the object's
 * transform is not read for them again.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// A looping effect whose frame spans more plays than this emits only the last plays' bursts.
constexpr double kMaxRoundsPerFrame = 16.0;
// Durations below this count as this, so a burst at 0 of a zero-length effect still fires.
constexpr double kMinDurationSeconds = 1e-6;

glm::vec3 RandomDirection(Random& random) {
  const glm::vec3 v = random.InsideUnitSphere();
  const float length = glm::length(v);
  // A vector too short to normalise falls back to straight up.
  return length > 1e-6f ? v / length : glm::vec3{0.f, 1.f, 0.f};
}

}  // namespace

ParticleEffect::ParticleEffect(int maxParticles) {
  if (maxParticles < 0 || maxParticles > kMaxParticlesLimit) {
    Log::Warning("particle effect: " + std::to_string(maxParticles) +
                 " particles is out of range; using " +
                 std::to_string(std::clamp(maxParticles, 0, kMaxParticlesLimit)));
  }
  m_Pool.resize(static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxParticlesLimit)));
}

void ParticleEffect::Play() {
  m_Emitting = true;
  m_Time = 0.0;
  m_RateDebt = 0.0;
}

void ParticleEffect::Stop(bool clear) {
  m_Emitting = false;
  if (clear) m_LiveCount = 0;
}

void ParticleEffect::OnFirstFrame() {
  if (playOnCreate) Play();
}

void ParticleEffect::OnFrame() {
  const float dt = Host::Current().Time().DeltaTime();
  // Ageing comes first, so particles spawned this frame are first shown at age 0 and at their
  // starting point.
  Simulate(dt);
  if (m_Emitting) Emit(dt);
}

void ParticleEffect::Simulate(float dt) {
  std::size_t i = 0;
  while (i < m_LiveCount) {
    Particle& p = m_Pool[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Swap the last live one in: order does not matter, and nothing moves but one particle.
      p = m_Pool[m_LiveCount - 1];
      --m_LiveCount;
      // The index stays put, because the particle swapped into this slot has not been aged yet.
      continue;
    }
    // Velocity changes before position, so gravity already counts in this frame's move.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    p.size = p.startSize * SizeOverLife(t);
    p.color = Lerp(colorOverLifeStart, colorOverLifeEnd, t);
    ++i;
  }
}

void ParticleEffect::Emit(float dt) {
  const double length = std::max(static_cast<double>(duration), kMinDurationSeconds);
  const double from = m_Time;
  const double to = from + dt;
  // A single play emits only up to its duration: with duration 1, a frame from 0.9 to 1.1 emits
  // for 0.1 seconds and then stops.
  const double end = looping ? to : std::min(to, length);
  EmitBursts(from, end);

  // Fractions carry over to later frames: at 10 per second and 0.25 seconds a frame, 2.5 are owed,
  // 2 spawn and 0.5 waits, so the next frame spawns 3. Without this, low rates at short frames
  // would emit nothing.
  m_RateDebt += std::max(0.0, static_cast<double>(emissionRate)) * std::max(0.0, end - from);
  const double owed = std::floor(m_RateDebt);
  m_RateDebt -= owed;
  // Capped at the pool size before the cast, as a huge rate could exceed an int.
  Spawn(static_cast<int>(std::min(owed, static_cast<double>(m_Pool.size()))));

  m_Time = to;
  if (!looping && to >= length) m_Emitting = false;
}

void ParticleEffect::EmitBursts(double from, double to) {
  // A frame of no length emits nothing, so a burst at 0 waits for the first frame in which time
  // passes.
  if (to <= from) return;
  const double length = std::max(static_cast<double>(duration), kMinDurationSeconds);
  // Rounds count plays since Play. With duration 1, a frame from 0.9 to 2.1 covers rounds 0 to 2,
  // and a burst at time 0 fires at 1 and at 2.
  const double lastRound = looping ? std::floor(to / length) : 0.0;
  const double firstRound =
      looping ? std::max(std::floor(from / length), lastRound - kMaxRoundsPerFrame) : 0.0;
  const auto fire = [&](double base, float time, int count) {
    if (time < 0.f || time >= length || count <= 0) return;
    const double at = base + time;
    // The start is included and the end is not, so a burst exactly on a frame boundary fires once,
    // in the later frame.
    if (at >= from && at < to) Spawn(count);
  };
  for (double round = firstRound; round <= lastRound; round += 1.0) {
    const double base = round * length;
    fire(base, 0.f, burstCount);
    for (const ParticleBurst& burst : bursts)
      fire(base, burst.time, burst.count);
  }
}

float ParticleEffect::SizeOverLife(float t) const {
  if (!sizeOverLifeCurve.Keys().empty()) return sizeOverLifeCurve.Evaluate(t);
  return sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t;
}

void ParticleEffect::Spawn(int count) {
  if (count <= 0 || m_LiveCount == m_Pool.size()) return;
  Random& random = Random::Shared();
  const Transform& transform = GetTransform();
  const glm::vec3 origin = transform.Position();
  const glm::quat rotation = transform.Rotation();
  // An angle of 0 gives 1, straight along the axis; 180 gives -1, the whole sphere.
  const float cosCone = std::cos(glm::radians(std::clamp(coneAngle, 0.f, 180.f)));

  for (int n = 0; n < count && m_LiveCount < m_Pool.size(); ++n) {
    glm::vec3 offset{0.f};
    glm::vec3 direction;
    switch (shape) {
      case EmitterShape::Point:
        direction = RandomDirection(random);
        break;
      case EmitterShape::Sphere: {
        offset = random.InsideUnitSphere() * radius;
        const float length = glm::length(offset);
        // At radius 0 every offset is zero, so the direction is drawn at random as for Point.
        direction = length > 1e-6f ? offset / length : RandomDirection(random);
        break;
      }
      case EmitterShape::Cone: {
        // Uniform over the cap of the unit sphere around +z, then into the object's axes.
        const float z = random.Range(cosCone, 1.f);
        // The circle's radius at height z on the unit sphere: z of 0.6 gives 0.8. The max guards
        // the root against rounding below zero.
        const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
        const float angle = random.Range(0.f, kTwoPi);
        direction = rotation * glm::vec3{ring * std::cos(angle), ring * std::sin(angle), z};
        break;
      }
    }
    // The slot may still hold a dead particle, so every field has to be set here.
    Particle& p = m_Pool[m_LiveCount++];
    p.position = origin + offset;
    p.velocity = direction * random.Range(startSpeedMin, startSpeedMax);
    p.startSize = random.Range(startSizeMin, startSizeMax);
    p.size = p.startSize * SizeOverLife(0.f);
    p.color = colorOverLifeStart;
    p.age = 0.f;
    p.lifetime = lifetime;
  }
}

}  // namespace engine
