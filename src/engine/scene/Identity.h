// What scene objects and components have in common: a handle that references can follow and that
// goes dead the moment the thing is freed. A copy is a new thing with a handle of its own.
#pragma once

#include <cstdint>

#include "engine/scene/Recycled.h"

namespace engine {

struct Handle {
  std::uint32_t index = 0;  // 0 is never used, so a default handle is null
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class Identity : public RecycledAllocation {
 public:
  Identity();
  Identity(const Identity&);
  Identity& operator=(const Identity&) { return *this; }  // keeps its own handle
  virtual ~Identity();

  Handle GetHandle() const { return m_Handle; }

  // The live thing behind a handle, or null once it has been freed (or for a null handle).
  static Identity* Resolve(Handle handle);

 private:
  Handle m_Handle;
};

}  // namespace engine
