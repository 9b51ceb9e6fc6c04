// Shuffling in place: Fisher-Yates from the end, with the calling thread's generator (or the one
// given). Lists of 0 or 1 elements are left alone and draw no number.
#pragma once

#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "utils/ThreadSafeRandom.h"

class EnumerableExtensions {
 public:
  template <class T>
  static void Shuffle(std::vector<T>& list, engine::Random& random) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = random.Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(list, ThreadSafeRandom::ThisThreadsRandom());
  }
};
