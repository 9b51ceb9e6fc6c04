#include "engine/physics/SimulationMemory.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>

#include <vector>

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

void ReserveBroadphaseNodes(int count) {
  // Taken and given back as the tree takes its nodes, so they land on the list it draws from.
  std::vector<void*> nodes(static_cast<std::size_t>(count));
  for (void*& node : nodes)
    node = btAlignedAlloc(sizeof(btDbvtNode), 16);
  for (void* node : nodes)
    btAlignedFree(node);
}

}  // namespace engine
