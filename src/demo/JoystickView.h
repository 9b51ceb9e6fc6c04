// Draws the demo's virtual joystick while a finger drives the player with it: a ring where the
// finger went down and a knob under the finger, held within m_KnobReach of the ring's centre.
// Both are hidden while no finger is down, or while the drag is the UI's. Runs after the frame's
// work, so it shows this frame's stick.
#pragma once

#include "demo/PlayerControls.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRectangle.h"
#include "input/JoyStickController.h"

class JoystickView : public engine::Component {
 public:
  engine::Ref<JoyStickController> m_Joystick;
  engine::Ref<PlayerControls> m_Controls;
  // Anchored at the canvas's bottom-left corner.
  engine::Ref<engine::LayoutRectangle> m_Base;
  engine::Ref<engine::LayoutRectangle> m_Knob;
  float m_KnobReach = 110.f;  // reference units

 protected:
  void OnAfterFrame() override;

 private:
  // A screen pixel in the canvas's reference units, from its bottom-left corner.
  glm::vec2 ToCanvas(glm::vec2 pixel) const;
};
