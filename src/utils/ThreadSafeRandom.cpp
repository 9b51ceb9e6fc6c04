/*
 * Keeps one generator per thread, seeded on that thread's first request from the steady clock and
 * the thread's hashed id.
 */
#include "utils/ThreadSafeRandom.h"

#include <chrono>
#include <functional>
#include <thread>

std::uint32_t ThreadSafeRandom::SeedFor(std::uint64_t millisecondsSinceStart,
                                        std::uint64_t threadId) {
  // Both values are cut to 32 bits first, so 1000 ms on thread 7 gives 1000 x 31 + 7 = 31007.
  return static_cast<std::uint32_t>(millisecondsSinceStart) * 31u +
         static_cast<std::uint32_t>(threadId);
}

engine::Random& ThreadSafeRandom::ThisThreadsRandom() {
  thread_local engine::Random _local([] {
    // The steady clock counts from the system's start on the platforms we ship on.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    const std::size_t id = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return SeedFor(static_cast<std::uint64_t>(ms), id);
  }());
  // The reference ends with its thread, so use it only there.
  return _local;
}
