// Counts heap allocations made by the whole program, so that a benchmark can report how many a
// frame makes. The counting operator new lives in AllocationCounter.cpp.
#pragma once

#include <cstdint>

namespace bench {

// Allocations since the program started.
std::uint64_t AllocationCount();

}  // namespace bench
