// Plays the game headless (`firstaid run --autoplay`): before every frame it looks at the loaded
// scenes and acts like a player would, through the input feed and nothing else. It never calls
// game code, so a level it finishes is one a player can finish.
#pragma once

#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"

namespace app {

class InputFeed;

class Autoplayer {
 public:
  // Called before each frame, after the input script has pushed what is due.
  void BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock, InputFeed& feed);
};

}  // namespace app
