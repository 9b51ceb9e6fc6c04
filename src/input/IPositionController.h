// What a component hears from its object's input controller: a position drag: where it started, each frame's move (zero included) and where it ended.
#pragma once

#include <glm/vec2.hpp>

class IPositionController {
 public:
  virtual ~IPositionController() = default;
  virtual void OnStartPos(glm::vec2 _StartPos) = 0;
  virtual void OnMovePos(glm::vec2 _Offset) = 0;
  virtual void OnEndPos(glm::vec2 _EndPos) = 0;
};
