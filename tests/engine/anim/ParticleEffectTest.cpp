// Particle effects simulated headless: bursts, emission rate, life and death of particles, the
// values over life, the emitter shapes, and the fixed pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Curve.h"
#include "support/HostFixture.h"

namespace {

class ParticleEffectTest : public testing_support::HostFixture {
 protected:
  ParticleEffectTest() {
    frameSeconds = 0.1;
    engine::Random::Shared().Seed(7);
  }

  // "Sparks" at (0, 1, 0) with an effect of `maxParticles`, set up by `tune` before its first
  // frame.
  engine::ParticleEffect& Make(int maxParticles,
                               const std::function<void(engine::ParticleEffect&)>& tune) {
    engine::BuildList list;
    list.Add("scenes/test/Sparks.scene", [&](engine::Scene& scene) {
      engine::SceneObject& sparks = scene.CreateObject("Sparks");
      sparks.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
      effect = &sparks.AddComponent<engine::ParticleEffect>(maxParticles);
      tune(*effect);
    });
    MakeHost(std::move(list));
    Host().Start(0);
    return *effect;
  }

  engine::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, BurstLivesForItsLifetimeThenTheEffectStops) {
  engine::ParticleEffect& e = Make(50, [](engine::ParticleEffect& p) {
    p.burstCount = 20;
    p.duration = 0.5f;
    p.lifetime = 1.f;
  });
  EXPECT_FALSE(e.IsPlaying());
  e.Play();
  StepFrames(1);
  EXPECT_EQ(e.LiveCount(), 20);
  StepFrames(8);  // the emission is over; the particles are not
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsPlaying());
  EXPECT_EQ(e.LiveCount(), 20);
  StepFrames(3);
  EXPECT_EQ(e.LiveCount(), 0);
  EXPECT_FALSE(e.IsPlaying());

  // Stop leaves the live ones to die; Stop(true) clears them at once.
  e.Play();
  StepFrames(1);
  e.Stop();
  StepFrames(1);
  EXPECT_EQ(e.LiveCount(), 20);
  EXPECT_TRUE(e.IsPlaying());
  e.Stop(true);
  EXPECT_EQ(e.LiveCount(), 0);
  EXPECT_FALSE(e.IsPlaying());
}

TEST_F(ParticleEffectTest, EmissionRateOverASecond) {
  frameSeconds = 1.0 / 60.0;
  engine::ParticleEffect& e = Make(200, [](engine::ParticleEffect& p) {
    p.emissionRate = 30.f;
    p.duration = 5.f;
    p.lifetime = 10.f;
    p.playOnCreate = true;
  });
  StepFrames(60);
  EXPECT_NEAR(e.LiveCount(), 30, 1);
}

TEST_F(ParticleEffectTest, TimedBurstsRepeatEachRoundOfALoopingEffect) {
  engine::ParticleEffect& e = Make(100, [](engine::ParticleEffect& p) {
    p.duration = 1.f;
    p.looping = true;
    p.burstCount = 5;
    p.bursts = {{0.5f, 3}, {1.5f, 99}};  // the second lies outside the duration: never
    p.lifetime = 10.f;
  });
  e.Play();
  StepFrames(23);  // 2.3 s: bursts at 0, 0.5, 1, 1.5 and 2 s
  EXPECT_EQ(e.LiveCount(), 5 + 3 + 5 + 3 + 5);
  EXPECT_TRUE(e.IsEmitting());
}

TEST_F(ParticleEffectTest, SizeColourAndPositionOverLife) {
  engine::ParticleEffect& e = Make(1, [](engine::ParticleEffect& p) {
    p.burstCount = 1;
    p.lifetime = 1.f;
    p.startSpeedMin = p.startSpeedMax = 0.f;
    p.startSizeMin = p.startSizeMax = 0.5f;
    p.sizeOverLifeStart = 2.f;
    p.sizeOverLifeEnd = 0.f;
    p.colorOverLifeStart = engine::Color::White();
    p.colorOverLifeEnd = {1.f, 0.f, 0.f, 0.f};
    p.gravity = {0.f, -10.f, 0.f};
  });
  e.Play();
  StepFrames(1);
  ASSERT_EQ(e.Particles().size(), 1u);
  EXPECT_FLOAT_EQ(e.Particles()[0].size, 1.f);
  EXPECT_EQ(e.Particles()[0].color, engine::Color::White());

  StepFrames(5);  // half its life
  const engine::Particle& p = e.Particles()[0];
  EXPECT_NEAR(p.size, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.r, 1.f, 1e-5f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
  // Five steps of 0.1 s, speed first: 1 - 0.1 * (1 + 2 + 3 + 4 + 5) metres.
  EXPECT_NEAR(p.position.y, -0.5f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -5.f, 1e-4f);

  // A curve with keys takes over from the two multipliers: here from 1 up to 3, in a line.
  e.sizeOverLifeCurve = engine::Curve{{0.f, 1.f, 2.f, 2.f}, {1.f, 3.f, 2.f, 2.f}};
  StepFrames(2);
  EXPECT_NEAR(e.Particles()[0].size, 0.5f * 2.4f, 1e-4f);
}

TEST_F(ParticleEffectTest, NeverMoreThanTheFixedPool) {
  engine::ParticleEffect& e = Make(10, [](engine::ParticleEffect& p) {
    p.burstCount = 50;
    p.emissionRate = 1000.f;
    p.duration = 2.f;
    p.lifetime = 0.25f;
    p.playOnCreate = true;
  });
  const engine::Particle* pool = nullptr;
  for (int frame = 0; frame < 20; ++frame) {
    StepFrames(1);
    ASSERT_EQ(e.LiveCount(), 10) << "frame " << frame;
    ASSERT_EQ(e.Particles().size(), 10u);
    // The same storage throughout: nothing is allocated as particles come and go.
    if (!pool) pool = e.Particles().data();
    ASSERT_EQ(e.Particles().data(), pool);
  }
  EXPECT_EQ(e.MaxParticles(), 10);
}

TEST_F(ParticleEffectTest, ShapesEmitFromWhereTheySayInTheDirectionsTheySay) {
  constexpr int kCount = 200;
  // A cone of 30 degrees about the forward axis of an object turned to face +x.
  engine::ParticleEffect& cone = Make(kCount, [](engine::ParticleEffect& p) {
    p.shape = engine::EmitterShape::Cone;
    p.coneAngle = 30.f;
    p.burstCount = kCount;
    p.startSpeedMin = 1.f;
    p.startSpeedMax = 3.f;
    p.Object().GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  });
  cone.Play();
  StepFrames(1);
  ASSERT_EQ(cone.LiveCount(), kCount);
  const float cosCone = std::cos(glm::radians(30.f));
  for (const engine::Particle& p : cone.Particles()) {
    const float speed = glm::length(p.velocity);
    ASSERT_GE(speed, 1.f - 1e-4f);
    ASSERT_LE(speed, 3.f + 1e-4f);
    ASSERT_GE(glm::dot(p.velocity / speed, glm::vec3{1.f, 0.f, 0.f}), cosCone - 1e-4f);
    ASSERT_NEAR(glm::distance(p.position, glm::vec3{0.f, 1.f, 0.f}), 0.f, 1e-5f);
  }

  engine::ParticleEffect& sphere = Make(kCount, [](engine::ParticleEffect& p) {
    p.shape = engine::EmitterShape::Sphere;
    p.radius = 2.f;
    p.burstCount = kCount;
  });
  sphere.Play();
  StepFrames(1);
  int outsideHalfRadius = 0;
  for (const engine::Particle& p : sphere.Particles()) {
    const glm::vec3 offset = p.position - glm::vec3{0.f, 1.f, 0.f};
    ASSERT_LE(glm::length(offset), 2.f + 1e-4f);
    outsideHalfRadius += glm::length(offset) > 1.f;
    // Outwards from the centre.
    ASSERT_GT(glm::dot(offset, p.velocity), 0.f);
  }
  // Uniform over the volume: seven eighths lie outside half the radius.
  EXPECT_GT(outsideHalfRadius, kCount * 3 / 4);
}

}  // namespace
