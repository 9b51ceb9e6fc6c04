// The simulation library's blocks, served from recycled memory.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/physics/SimulationMemory.h"

namespace {

TEST(SimulationMemoryTest, EveryBlockComesZeroedEvenWhenRecycled) {
  // Small ones come back from the free lists with what their last user wrote; large ones do not
  // recycle but must be zeroed all the same.
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{72}, std::size_t{5000}}) {
    SCOPED_TRACE(bytes);
    auto* first = static_cast<unsigned char*>(engine::TakeSimulationBlock(bytes));
    for (std::size_t i = 0; i < bytes; ++i)
      first[i] = 0xAB;
    engine::GiveSimulationBlock(first);
    auto* again = static_cast<unsigned char*>(engine::TakeSimulationBlock(bytes));
    std::size_t dirty = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      dirty += again[i] != 0;
    EXPECT_EQ(dirty, 0u);
    engine::GiveSimulationBlock(again);
  }
  engine::GiveSimulationBlock(nullptr);  // as the library's free of nothing
}

}  // namespace
