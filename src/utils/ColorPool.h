// A data asset of colours, one picked per level (see LevelPool).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "utils/LevelPool.h"

struct ColorPool {
  std::vector<engine::Color> Colors;

  // White, with an error in the log, for an empty pool.
  engine::Color GetCurrentColor() const {
    if (Colors.empty()) {
      LevelPool::ReportEmpty("ColorPool");
      return engine::Color::White();
    }
    return Colors[LevelPool::CurrentIndex(Colors.size())];
  }
};
