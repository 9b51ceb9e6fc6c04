// The shared generator: repeatable for a seed, and every result inside its range.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/random/Random.h"

namespace {

TEST(Random, ASeedGivesTheSameSequence) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One differing draw in 100 is enough, because two seeds may well agree on single values. The
    // |= still draws from c each round, so all three generators stay in step.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(Random, ResultsStayInTheirRanges) {
  engine::Random r(1);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    // The integer range leaves out its upper end: -3 to 2 here, and 10000 draws should hit both
    // extremes. The float range below may return its upper end.
    const int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    sawMin |= v == -3;
    sawMaxMinusOne |= v == 2;
    const float f = r.Range(2.f, 5.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 5.f);
    ASSERT_LE(glm::length(r.InsideUnitCircle()), 1.0001f);
    ASSERT_LE(glm::length(r.InsideUnitSphere()), 1.0001f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  // The full span of int does not overflow.
  const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
