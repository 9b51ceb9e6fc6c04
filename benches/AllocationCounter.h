// Counts heap allocations made by the whole process, at the C allocator (so operator new, the
// simulation's allocator and every library's own malloc calls count alike), so that a benchmark
// can report how many a frame makes. The counting allocator lives in AllocationCounter.cpp.
#pragma once

#include <cstdint>

namespace bench {

// Allocations since the program started.
std::uint64_t AllocationCount();

// While on, every allocation writes its call stack to stderr.
void TraceAllocations(bool on);

}  // namespace bench
