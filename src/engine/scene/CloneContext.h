// While a subtree is being copied, references copied along with it are collected here, and once
// every object and component of the copy exists they are pointed at the copy's own things.
// Only the copy of an object template or scene object opens one; it is not for game code.
#pragma once

#include "engine/scene/Identity.h"
#include "engine/scene/Recycled.h"

namespace engine {

class CloneContext {
 public:
  using FixFn = void (*)(void* reference, const CloneContext& context);

  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  // The context of the copy under way, or null.
  static CloneContext* Active();

  void MapCopy(const Identity& original, Identity& copy);
  // The copy made of `original`, or null when it lies outside the copied subtree.
  Identity* FindCopy(Handle original) const;

  void Track(void* reference, FixFn fix);
  void Untrack(void* reference);
  // Points every tracked reference at the copy, then stops tracking.
  void FixAll();

 private:
  struct Tracked {
    void* reference;
    FixFn fix;
  };
  struct Copy {
    Handle original;
    Identity* copy;
  };

  // Lists rather than a map, on recycled memory: a copy made ten times a second allocates nothing.
  // The copies are sorted by handle once fixing starts, and looked up by halving from then on.
  RecycledVector<Copy> m_Copies;
  RecycledVector<Tracked> m_Tracked;
  bool m_Sorted = false;
  CloneContext* m_Outer;
};

}  // namespace engine
