/*
 * Wraps the saved level number into a pool index, and logs pools that are empty.
 */
#include "utils/LevelPool.h"

#include <string>

#include "engine/host/Host.h"
#include "engine/log/Log.h"

std::size_t LevelPool::CurrentIndex(std::size_t count) {
  const long long level = engine::Store().GetInt("LEVEL_ID", 0);
  const long long n = static_cast<long long>(count);
  // The second modulo lifts a negative remainder: with 5 elements, level 7 gives 2 and level -1
  // gives 4.
  return static_cast<std::size_t>(((level % n) + n) % n);
}

void LevelPool::ReportEmpty(std::string_view pool) {
  engine::Log::Error(std::string(pool) + " has no elements to pick from");
}
