// What a component hears from its object's input controller: a tap, reported as the finger goes down.
#pragma once

#include <glm/vec2.hpp>

class ITapController {
 public:
  virtual ~ITapController() = default;
  virtual void OnTap(glm::vec2 _Pos) = 0;
};
