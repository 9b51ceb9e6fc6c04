/*
 * Gives a GameState its printable name.
 */
#include "core/GameState.h"

std::string ToString(GameState state) {
  switch (state) {
    case GameState::MAIN_MENU:
      return "MAIN_MENU";
    case GameState::GAME:
      return "GAME";
    case GameState::SUCCESS:
      return "SUCCESS";
    case GameState::FAILURE:
      return "FAILURE";
  }
  // Reached only by a value outside the enum: 7 gives "7".
  return std::to_string(static_cast<std::int32_t>(state));
}
