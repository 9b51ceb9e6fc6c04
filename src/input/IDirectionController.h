// What a component hears from its object's input controller: a direction drag: its start, each move's direction (converted units, scaled by the sensitivity) and its end.
#pragma once

#include <glm/vec2.hpp>

class IDirectionController {
 public:
  virtual ~IDirectionController() = default;
  virtual void OnStartDirection() = 0;
  virtual void OnMoveDirection(glm::vec2 _Offset) = 0;
  virtual void OnEndDirection() = 0;
};
