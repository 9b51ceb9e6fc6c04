// Two tiny demo scenes for the runner's own tests: small, fast and fixed, so that what a run
// loads, steps and traces can be checked to the frame without depending on the game's levels.
#pragma once

#include "engine/scene/BuildList.h"

namespace demo {

// Index 0 "scenes/demo/Entry.scene" (opens the playground after 1 s) and index 1
// "scenes/demo/Playground.scene" (a state manager driven to SUCCESS, and a few dozen spinners).
engine::BuildList BuiltInScenes();

}  // namespace demo
