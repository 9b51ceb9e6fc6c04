// Whether the player keeps a finger (or the mouse button) on the screen this frame: the breath
// gauge fills and the camera leans in only while one is down.
#pragma once

#include <algorithm>

#include <vector>

#include "engine/input/InputState.h"

// A touch that ended or was cancelled this frame is still listed, but no longer counts. Given
// the steps' touches (StepTouches), a finger on a button or on the paused game is none.
inline bool FingerOnScreen(const std::vector<engine::Touch>& touches) {
  return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
    return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Cancelled;
  });
}
