// What a component hears from its object's input controller: a swipe along one axis: where it started, each frame's move along the axis and where it ended.
#pragma once

#include <glm/vec2.hpp>

class ISwipeController {
 public:
  virtual ~ISwipeController() = default;
  virtual void OnStartSwipe(float _StartPos) = 0;
  virtual void OnMoveSwipe(float _Offset) = 0;
  virtual void OnEndSwipe(float _EndPos) = 0;
};
