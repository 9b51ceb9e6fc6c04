// The per-level pick of the colour, material and prop pools: the element at "LEVEL_ID" (the
// saved zero-based level number, 0 when absent) modulo the pool's length, so levels cycle
// through each pool.
#pragma once

#include <cstddef>
#include <string_view>

class LevelPool {
 public:
  // The index for a pool of `count` elements (count > 0); a negative saved level still lands
  // inside the pool.
  static std::size_t CurrentIndex(std::size_t count);
  // An error naming the pool, for a pool with no elements.
  static void ReportEmpty(std::string_view pool);
};
