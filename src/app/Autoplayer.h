// Plays the game headless (`firstaid run --autoplay`): before every frame it looks at the loaded
// scenes and acts like a player would, through the input feed and nothing else. It never calls
// game code, so a level it finishes is one a player can finish.
//
// Skills, tried in this order until one acts (one pointer action at a time):
//   TapToPlay       the main menu is up and the level is set up: tap the play area
//   PressContinue   a result view is up: tap its first interactable button
// A tap is a press, then a release on the next frame; after each tap the player waits a moment,
// as a person would, before the next.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/LoadedScenes.h"
#include "engine/time/Clock.h"

namespace app {

class InputFeed;

class Autoplayer {
 public:
  // Called before each frame, after the input script has pushed what is due.
  void BeforeFrame(const engine::LoadedScenes& scenes, const engine::Clock& clock, InputFeed& feed);

  // Seconds of unscaled time between the end of one tap and the next action.
  static constexpr double kPauseSeconds = 0.5;

 private:
  bool TapToPlay(InputFeed& feed);
  bool PressContinue(InputFeed& feed);
  void Tap(glm::vec2 position, InputFeed& feed);

  std::optional<glm::vec2> m_Release;  // a press waiting for its release
  double m_Now = 0.0;
  double m_ReadyAt = 0.0;
};

}  // namespace app
