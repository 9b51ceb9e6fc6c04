/*
 * Draws the on-screen stick after each frame from the pointer and the joystick's centre, both
 * converted to canvas units first.
 */
#include "demo/JoystickView.h"

#include <glm/geometric.hpp>

#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"

glm::vec2 JoystickView::ToCanvas(glm::vec2 pixel) const {
  const engine::Canvas* canvas = Object().GetComponentInParent<engine::Canvas>();
  const glm::vec2 screen = engine::Host::Current().ScreenSize();
  if (!canvas || screen.x <= 0.f || screen.y <= 0.f) return pixel;
  // Pixel 540 on a screen 1080 wide, with a reference width of 720, becomes 360.
  return pixel / screen * canvas->ReferenceSize();
}

void JoystickView::OnAfterFrame() {
  const JoyStickController* joystick = m_Joystick.Get();
  engine::LayoutRectangle* base = m_Base.Get();
  engine::LayoutRectangle* knob = m_Knob.Get();
  if (!base || !knob) return;
  const PlayerControls* controls = m_Controls.Get();
  // Without controls assigned, active input is enough to show the stick.
  const bool held = joystick && joystick->IsInputActive() && (!controls || controls->IsDriving());
  base->Object().SetActive(held);
  knob->Object().SetActive(held);
  if (!held) return;
  const glm::vec2 centre = ToCanvas(joystick->Center());
  glm::vec2 pull = ToCanvas(engine::Input().PointerPosition()) - centre;
  const float length = glm::length(pull);
  // Shortens the pull but keeps its direction: (30, 40) with a reach of 25 becomes (15, 20).
  if (length > m_KnobReach) pull *= m_KnobReach / length;
  base->anchoredPosition = centre;
  knob->anchoredPosition = centre + pull;
}
