// The four states of a level.
#pragma once

#include <cstdint>
#include <string>

enum class GameState : std::int32_t {
  MAIN_MENU = 0,  // the level scene is loaded and shows its start screen
  GAME = 1,       // the level is being played
  SUCCESS = 2,    // the level ended well; the success screen is shown
  FAILURE = 3,    // the level ended badly; the failure screen is shown
};

// "MAIN_MENU", "GAME", "SUCCESS", "FAILURE"; the number itself for any other value.
std::string ToString(GameState state);
