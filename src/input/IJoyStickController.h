// What a component hears from its object's input controller: a virtual joystick: the centre where the finger went down, the stick's pull each frame (direction x sensitivity curve) and the last position.
#pragma once

#include <glm/vec2.hpp>

class IJoyStickController {
 public:
  virtual ~IJoyStickController() = default;
  virtual void OnStartStick(glm::vec2 _StickCenter) = 0;
  virtual void OnMoveStick(glm::vec2 _CenterOffset) = 0;
  virtual void OnEndStick(glm::vec2 _LastPos) = 0;
};
