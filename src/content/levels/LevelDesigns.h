// Every level scene the game has; the level pipeline says which of them are played when.
#pragma once

#include <vector>

#include "content/levels/LevelDesign.h"

namespace content {

const std::vector<LevelDesign>& LevelDesigns();

}  // namespace content
