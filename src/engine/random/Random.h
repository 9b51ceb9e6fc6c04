// The shared seeded generator. Its sequence is fixed by the algorithm (xoshiro128**), not by the
// standard library, so a seed gives the same numbers on every platform and build.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0) { Seed(seed); }

  // The one generator the whole game shares.
  static Random& Shared();

  void Seed(std::uint32_t seed);

  // A whole number in [min, max); min when max <= min.
  int Range(int min, int max);
  // A float in [min, max] (either order).
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();
  // A point inside (or on) the unit circle, and inside the unit sphere; uniform over the area.
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();

  std::uint32_t NextBits();

 private:
  std::uint32_t m_State[4];
};

}  // namespace engine
