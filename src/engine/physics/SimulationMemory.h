// The simulation library's heap: every block it allocates (tree nodes of the broadphase, pair
// algorithms past their pools, the solver's and the world's arrays) is taken from the recycled
// free lists (engine/scene/Recycled.h), so that what a step frees and makes again, and what one
// scene frees and the next makes, stops reaching the C allocator once the lists have grown to
// the game's usual need. Blocks come zeroed, as the library's own allocator gives them.
#pragma once

namespace engine {

// Routes the simulation library's allocations to the recycled lists. Done once, before the
// library allocates anything (Physics.cpp does it while the program starts): a block must be
// freed by the allocator that made it. Main thread only, as the lists are.
void UseRecycledSimulationMemory();

// Makes sure the lists hold at least `count` blocks the size of the broadphase tree's nodes: a body
// falling asleep or waking moves between the tree's two sets, and the tree keeps only one spare
// node of its own, so a new high of nodes (or of anything else small drawing on the same list)
// would otherwise reach the heap in the middle of play.
void ReserveBroadphaseNodes(int count);

}  // namespace engine
