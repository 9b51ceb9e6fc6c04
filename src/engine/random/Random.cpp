/*
 * Every draw, whether integer, float or point, comes from NextBits, which steps four state words
 * that Seed fills from one number. All draws share that stream, so adding, dropping or reordering
 * a call changes every later result.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint32_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// k must stay within 1..31, since a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

// Seed 0 works too: SplitMix adds its constant before mixing, so the state is not all zero, where
// NextBits would stick at 0.
void Random::Seed(std::uint32_t seed) {
  std::uint64_t x = seed;
  for (auto& s : m_State)
    s = SplitMix(x);
}

std::uint32_t Random::NextBits() {
  const std::uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
  const std::uint32_t t = m_State[1] << 9;
  m_State[2] ^= m_State[0];
  m_State[3] ^= m_State[1];
  m_State[1] ^= m_State[2];
  m_State[0] ^= m_State[3];
  m_State[2] ^= t;
  m_State[3] = Rotl(m_State[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  // An empty range draws nothing, so the stream does not advance.
  if (max <= min) return min;
  // Widened before subtracting, because max - min can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span with a bias below 2^-32 per value.
  const std::uint64_t r = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::Value() {
  // 24 bits: every result is exactly representable, and both 0 and 1 can come out.
  return static_cast<float>(NextBits() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
  // The square root evens out the area: half the points must fall within radius 0.707, not 0.5.
  const float r = std::sqrt(Value());
  const float a = Value() * kTwoPi;
  return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::InsideUnitSphere() {
  const float r = std::cbrt(Value());
  // A uniform height gives uniform directions, without crowding at the poles.
  const float z = Range(-1.f, 1.f);
  const float a = Value() * kTwoPi;
  const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * ring * std::cos(a), r * ring * std::sin(a), r * z};
}

}  // namespace engine
