// The per-size free lists behind scene objects, components and their lists.
#include <gtest/gtest.h>

#include "engine/scene/Recycled.h"

namespace {

using engine::GiveRecycled;
using engine::TakeRecycled;

TEST(RecycledTest, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
  if (!engine::kRecycling) GTEST_SKIP() << "sanitized build: blocks go to the heap";
  void* a = TakeRecycled(40);
  GiveRecycled(a, 40);
  // Another size class does not take it; the same class (40 and 48 round alike) does.
  void* other = TakeRecycled(200);
  EXPECT_NE(other, a);
  EXPECT_EQ(TakeRecycled(48), a);
  GiveRecycled(other, 200);
  GiveRecycled(a, 48);
}

TEST(RecycledTest, LargeBlocksAndEmptyRequestsAreStillUsable) {
  for (std::size_t bytes : {std::size_t{0}, engine::kLargestRecycled, engine::kLargestRecycled + 1,
                            std::size_t{1} << 20}) {
    auto* p = static_cast<unsigned char*>(TakeRecycled(bytes));
    ASSERT_NE(p, nullptr) << bytes;
    if (bytes) p[bytes - 1] = 1;  // the whole block is ours (ASan runs check it)
    GiveRecycled(p, bytes);
  }
  GiveRecycled(nullptr, 16);  // like delete of null
}

TEST(RecycledTest, AVectorOnRecycledMemoryKeepsItsItemsAsItGrows) {
  engine::RecycledVector<int> v;
  for (int i = 0; i < 5000; ++i)
    v.push_back(i);  // past the largest kept block
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(v[i], i);
}

TEST(RecycledTest, BlocksFreedByAddressComeZeroedAndKnowTheirSize) {
  // For the C libraries: small blocks come back from the lists with what their last user wrote,
  // large ones do not recycle; both must come zeroed and answer the size asked for.
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{72}, engine::kLargestRecycled + 8}) {
    SCOPED_TRACE(bytes);
    auto* first = static_cast<unsigned char*>(engine::TakeRecycledZeroed(bytes));
    for (std::size_t i = 0; i < bytes; ++i)
      first[i] = 0xAB;
    GiveRecycled(first);
    auto* again = static_cast<unsigned char*>(engine::TakeRecycledZeroed(bytes));
    EXPECT_EQ(engine::RecycledSize(again), bytes);
    std::size_t dirty = 0;
    for (std::size_t i = 0; i < bytes; ++i)
      dirty += again[i] != 0;
    EXPECT_EQ(dirty, 0u);
    GiveRecycled(again);
  }
  GiveRecycled(nullptr);  // as free(nullptr)
}

}  // namespace
