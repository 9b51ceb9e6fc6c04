// A particle effect simulated on the CPU in its own OnFrame (scaled time), headless as well as
// drawn: the renderer reads the live particles through Particles().
//
//   state      Play()                   each frame                      Stop(clear)
//   stopped    emits from time 0        live particles age and die      clear: kills them
//   emitting   restarts at time 0       ages, then emits: bursts whose  stops emitting
//                                       time came, and `emissionRate`
//                                       per second; after `duration`
//                                       it stops, or starts over when
//                                       `looping`
//
// The pool of `maxParticles` is allocated once, when the effect is made; particles that do not
// fit are not emitted. Particles live in world space: moving the effect leaves them behind.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

namespace engine {

enum class EmitterShape {
  Point,   // from the object's position, in every direction
  Sphere,  // from inside `radius`, outwards from the centre
  Cone,    // from the object's position, within `coneAngle` of its forward axis (+z)
};

struct ParticleBurst {
  float time = 0.f;  // seconds into each play of `duration`
  int count = 0;
};

struct Particle {
  glm::vec3 position{0.f};  // world, metres
  glm::vec3 velocity{0.f};  // world, metres per second
  Color color;              // over life, for the renderer
  float size = 1.f;         // metres, over life, for the renderer
  float startSize = 1.f;
  float age = 0.f;  // seconds
  float lifetime = 1.f;
};

class ParticleEffect : public Component {
 public:
  static constexpr int kDefaultMaxParticles = 100;
  static constexpr int kMaxParticlesLimit = 100000;

  // `maxParticles` is clamped to 0..kMaxParticlesLimit.
  explicit ParticleEffect(int maxParticles = kDefaultMaxParticles);

  // --- tuning ---
  float duration = 1.f;  // seconds of emission per play
  bool looping = false;
  int burstCount = 0;  // emitted at time 0 of each play
  std::vector<ParticleBurst> bursts;
  float emissionRate = 0.f;                        // particles per second while emitting
  float lifetime = 1.f;                            // seconds
  float startSpeedMin = 1.f, startSpeedMax = 1.f;  // metres per second
  float startSizeMin = 0.1f, startSizeMax = 0.1f;  // metres
  // The size over life is the start size times a multiplier going from the first to the second,
  // or following the curve over the particle's life (time 0 to 1) when the curve has keys.
  float sizeOverLifeStart = 1.f, sizeOverLifeEnd = 1.f;
  Curve sizeOverLifeCurve;
  Color colorOverLifeStart = Color::White(), colorOverLifeEnd = Color::White();
  glm::vec3 gravity{0.f};  // metres per second squared, world
  EmitterShape shape = EmitterShape::Point;
  float radius = 0.f;      // metres, for Sphere
  float coneAngle = 25.f;  // degrees from the axis to the cone's side, for Cone
  // Plays at the effect's first frame, so that fields set right after AddComponent count.
  bool playOnCreate = false;

  void Play();
  void Stop(bool clear = false);
  bool IsEmitting() const { return m_Emitting; }
  // Emitting, or particles still alive.
  bool IsPlaying() const { return m_Emitting || m_LiveCount > 0; }

  std::span<const Particle> Particles() const { return {m_Pool.data(), m_LiveCount}; }
  int LiveCount() const { return static_cast<int>(m_LiveCount); }
  int MaxParticles() const { return static_cast<int>(m_Pool.size()); }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Simulate(float dt);
  void Emit(float dt);
  // Bursts whose time falls in [from, to) of the effect's time.
  void EmitBursts(double from, double to);
  void Spawn(int count);
  float SizeOverLife(float t) const;

  std::vector<Particle> m_Pool;  // the first m_LiveCount are alive
  std::size_t m_LiveCount = 0;
  bool m_Emitting = false;
  double m_Time = 0.0;      // seconds since Play(), counting past `duration` when looping
  double m_RateDebt = 0.0;  // particles owed by the emission rate, below 1
};

}  // namespace engine
