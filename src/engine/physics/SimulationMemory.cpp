#include "engine/physics/SimulationMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstring>

#include "engine/scene/Recycled.h"

namespace engine {
namespace {

// The library frees a block by its address alone: a header ahead of it keeps its size.
struct alignas(std::max_align_t) Header {
  std::size_t bytes;
};

}  // namespace

void* TakeSimulationBlock(std::size_t bytes) {
  auto* header = static_cast<Header*>(TakeRecycled(sizeof(Header) + bytes));
  header->bytes = bytes;
  // A recycled block holds what its last user left; the library's own allocator zeroes.
  std::memset(header + 1, 0, bytes);
  return header + 1;
}

void GiveSimulationBlock(void* block) {
  if (!block) return;
  Header* header = static_cast<Header*>(block) - 1;
  GiveRecycled(header, sizeof(Header) + header->bytes);
}

void UseRecycledSimulationMemory() {
  // The library's aligned allocations are carved from these with a little slack.
  btAlignedAllocSetCustom(&TakeSimulationBlock, &GiveSimulationBlock);
}

}  // namespace engine
