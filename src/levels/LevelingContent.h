// One step of a value that changes with the level number: from `LowerStepLevel` on, the value is
// picked from `ContentArray` in order or at random.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"

enum class AccessMode : std::int32_t { RANDOM = 0, ORDERED = 1 };

// What ordered access does past the end of the array.
enum class OrderingMode : std::int32_t { LOOP = 0, KEEP_LAST_VALUE = 1 };

// The values with their names, for the editors of the development tools.
inline std::span<const std::pair<AccessMode, const char*>> EnumNames(AccessMode) {
  static constexpr std::pair<AccessMode, const char*> names[] = {{AccessMode::RANDOM, "RANDOM"},
                                                                 {AccessMode::ORDERED, "ORDERED"}};
  return names;
}
inline std::span<const std::pair<OrderingMode, const char*>> EnumNames(OrderingMode) {
  static constexpr std::pair<OrderingMode, const char*> names[] = {
      {OrderingMode::LOOP, "LOOP"}, {OrderingMode::KEEP_LAST_VALUE, "KEEP_LAST_VALUE"}};
  return names;
}

template <class T>
struct LevelingContent {
  std::string ContentName;
  int LowerStepLevel = 0;
  // Qualified: the fields carry the names of their types.
  ::AccessMode AccessMode = ::AccessMode::ORDERED;
  ::OrderingMode OrderingMode = ::OrderingMode::LOOP;
  std::vector<T> ContentArray;
};

using LevelingInts = LevelingContent<int>;
using LevelingFloats = LevelingContent<float>;
using LevelingStrings = LevelingContent<std::string>;
using LevelingVector2s = LevelingContent<glm::vec2>;
using LevelingVector3s = LevelingContent<glm::vec3>;
using LevelingColors = LevelingContent<engine::Color>;
