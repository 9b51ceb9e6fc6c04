// Whole numbers read from the persistent store with care for what an older build, a hand edit or a
// damaged save may have left under the key: an int is taken as it is, a float is cut to its whole
// part, a string holding a decimal number ("12", " 12 ") is read as that number. Anything else, or
// nothing, gives the fallback. The result is clamped to [min, max].
//
// Reading never writes: the store keeps what it had until the game itself sets the key again (a
// level won, coins spent), and then it stores an int.
#pragma once

#include <string_view>

#include "engine/store/PersistentStore.h"

int ReadStoredNumber(const engine::PersistentStore& store, std::string_view key, int fallback,
                     int min, int max);

// The saved level number, "LEVEL_ID". Negative numbers read as 0; numbers above
// kMaxLevelNumber read as kMaxLevelNumber, far below the int limit, so the +1 of a won level can
// never overflow.
inline constexpr const char* kLevelNumberKey = "LEVEL_ID";
inline constexpr int kMaxLevelNumber = 1'000'000;
int ReadLevelNumber(const engine::PersistentStore& store);
int ClampLevelNumber(int level);
