// A data asset of materials, one picked per level (see LevelPool).
#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "utils/LevelPool.h"

struct MaterialPool {
  std::vector<engine::Material> Materials;

  // The default material, with an error in the log, for an empty pool.
  engine::Material GetCurrentMaterial() const {
    if (Materials.empty()) {
      LevelPool::ReportEmpty("MaterialPool");
      return {};
    }
    return Materials[LevelPool::CurrentIndex(Materials.size())];
  }
};
