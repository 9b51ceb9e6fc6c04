#include "engine/physics/SimulationMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/scene/Recycled.h"

namespace engine {
namespace {

void* Take(std::size_t bytes) {
  return TakeRecycledZeroed(bytes);
}
void Give(void* block) {
  GiveRecycled(block);
}

}  // namespace

void UseRecycledSimulationMemory() {
  // The library's aligned allocations are carved from these with a little slack.
  btAlignedAllocSetCustom(&Take, &Give);
}

}  // namespace engine
