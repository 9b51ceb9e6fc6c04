/*
 * Hands out and resolves handles through one process-wide table: construction takes a slot,
 * destruction empties it and puts its index on the free list for the next object. Resolve gives
 * null for a freed object, since its slot has no target until reuse, and reuse changes the
 * generation.
 */
#include "engine/scene/Identity.h"

#include <vector>

namespace engine {
namespace {

// Slots are reused with a new generation, so a stale handle never resolves to a newer thing.
struct Slot {
  Identity* target = nullptr;
  std::uint32_t generation = 0;
};

struct HandleTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> free;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

Handle Register(Identity* target) {
  HandleTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  slot.target = target;
  // A reused slot 5 goes from generation 1 to 2, so the old handle {5, 1} no longer matches.
  ++slot.generation;
  return {index, slot.generation};
}

}  // namespace

Identity::Identity() : m_Handle(Register(this)) {}

// Copying the handle instead would make two destructors release the same slot.
Identity::Identity(const Identity&) : m_Handle(Register(this)) {}

Identity::~Identity() {
  HandleTable& t = Table();
  t.slots[m_Handle.index].target = nullptr;
  t.free.push_back(m_Handle.index);
}

Identity* Identity::Resolve(Handle handle) {
  const HandleTable& t = Table();
  if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace engine
