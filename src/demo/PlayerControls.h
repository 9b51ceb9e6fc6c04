// Moves the demo player over the ground with the virtual joystick on its object: each frame the
// stick is pulled, the player goes m_Direction x m_Speed metres a second, the stick's x along the
// world's x and its y along the world's z (away from the cameras). A drag that begins on the UI
// (the development panels and their shade) is the UI's and moves nothing; the end of a drag says
// in the log where the player stopped. The player is kept inside m_Bounds (half the arena, metres
// from the origin), so that a long pull never walks it off the ground.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "input/IJoyStickController.h"

class PlayerControls : public engine::Component, public IJoyStickController {
 public:
  float m_Speed = 50.f;
  glm::vec3 m_Direction{0.f};
  glm::vec2 m_Bounds{1e6f, 1e6f};

  void OnStartStick(glm::vec2) override;
  void OnMoveStick(glm::vec2 _CenterOffset) override;
  void OnEndStick(glm::vec2) override;
  // A drag under way that is the player's (not the UI's).
  bool IsDriving() const { return m_Driving; }

 protected:
  void OnCreate() override;

 private:
  bool m_StickOnUi = false;
  bool m_Driving = false;
};
