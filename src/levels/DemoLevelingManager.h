// The leveling manager of the level scenes.
#pragma once

#include "levels/DemoLevelingVariables.h"
#include "levels/LevelingManagerBase.h"

class DemoLevelingManager : public LevelingManagerBase<DemoLevelingManager, DemoLevelingVariables> {
};
