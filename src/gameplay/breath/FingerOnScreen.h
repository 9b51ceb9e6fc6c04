// Whether the player keeps a finger (or the mouse button) on the screen this frame: the breath
// gauge fills and the camera leans in only while one is down.
#pragma once

#include <algorithm>

#include "engine/input/InputState.h"

// A touch that ended or was cancelled this frame is still listed, but no longer counts.
inline bool FingerOnScreen(const engine::InputState& input) {
  const auto& touches = input.Touches();
  return std::any_of(touches.begin(), touches.end(), [](const engine::Touch& touch) {
    return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Cancelled;
  });
}
