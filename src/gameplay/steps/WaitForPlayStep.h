// The first step of every level: it holds the level while the main menu is up, so that nothing
// of the first-aid steps plays unseen under the menu, and ends once the player has started the
// level (the state is GAME) and no finger is on the screen any more. The press that started the
// level is thus over before the next step starts, so it never reaches that step.
//
//   state      ends when
//   running    the game state is GAME and no touch is listed (not even one that ended this
//              frame: the release of "TAP TO PLAY" is still listed in the frame of the tap)
//
// It has no camera of its own (the level's overview stays live) and no text.
#pragma once

#include "gameplay/steps/Step.h"

class WaitForPlayStep : public Step {
 protected:
  void OnFrame() override;
};
