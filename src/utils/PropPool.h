// A data asset of object templates (props), one picked per level (see LevelPool).
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ObjectTemplate.h"
#include "utils/LevelPool.h"

struct PropPool {
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> Props;

  // Null, with an error in the log, for an empty pool.
  const engine::ObjectTemplate* GetCurrentProp() const {
    if (Props.empty()) {
      LevelPool::ReportEmpty("PropPool");
      return nullptr;
    }
    return Props[LevelPool::CurrentIndex(Props.size())].get();
  }
};
