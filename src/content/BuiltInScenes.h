// The placeholder build list: two tiny demo scenes so that a headless run has something to load,
// step and trace until the game's real scenes arrive. Replace it then; nothing else depends on it.
#pragma once

#include "engine/scene/BuildList.h"

namespace content {

// Index 0 "scenes/demo/Entry.scene" (opens the playground after 1 s) and index 1
// "scenes/demo/Playground.scene" (a state manager driven to SUCCESS, and a few dozen spinners).
engine::BuildList BuiltInScenes();

}  // namespace content
