// One random generator per thread, made on its first use there, for code that may run off the
// main thread (shuffles). Not the shared seeded generator: its seed comes from the clock, so its
// numbers differ from run to run.
#pragma once

#include <cstdint>

#include "engine/random/Random.h"

class ThreadSafeRandom {
 public:
  static engine::Random& ThisThreadsRandom();
  // (milliseconds since the system started x 31) + the thread's identifier, wrapping in 32 bits.
  static std::uint32_t SeedFor(std::uint64_t millisecondsSinceStart, std::uint64_t threadId);
};
