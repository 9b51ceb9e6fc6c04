/*
 * Runs the joystick's press, pull and release in one pass per frame, with m_IsInputActive carrying
 * the gesture between frames. The centre and finger stay in pixels and are converted afresh for
 * each pull.
 */
#include "input/JoyStickController.h"

#include <algorithm>

#include <glm/geometric.hpp>

void JoyStickController::OnFrame() {
  IJoyStickController* receiver = m_IJoyStickController.Get();
  if (Pressed()) {
    m_IsInputActive = true;
    m_Center = PointerPosition();
    if (receiver) receiver->OnStartStick(ApplyContext(m_Center));
  }
  if (!m_IsInputActive) return;

  m_CurrentPos = PointerPosition();
  m_StickDirection = ApplyContext(m_CurrentPos) - ApplyContext(m_Center);
  float magnitude = glm::length(m_StickDirection);
  m_NormalizedStickDirection =
      magnitude > 0.f ? m_StickDirection / magnitude : glm::vec2(0.f);
  m_CurrentMagnitude = magnitude;
  if (magnitude >= m_DeadZone) {
    if (magnitude > m_MaxCenterOffset) {
      magnitude = m_MaxCenterOffset;
      m_CurrentMagnitude = magnitude;
      if (AutomaticCenterMove) m_Center += 0.2f * (m_CurrentPos - m_Center);
    }
    // A dead zone as wide as the stick's reach leaves no travel: any pull counts in full.
    const float travel = m_MaxCenterOffset - m_DeadZone;
    // With the default dead zone of 0.1 and reach of 3, a pull of 1.55 gives 1.45 / 2.9 = 0.5.
    const float r = travel > 0.f ? std::clamp((magnitude - m_DeadZone) / travel, 0.f, 1.f) : 1.f;
    if (receiver) receiver->OnMoveStick(m_NormalizedStickDirection * m_SensitivityCurve.Evaluate(r));
  }

  if (Released()) {
    // The end is reported before the reset below, which would otherwise wipe the last position.
    if (receiver) receiver->OnEndStick(ApplyContext(m_CurrentPos));
    m_Center = m_CurrentPos = m_StickDirection = m_NormalizedStickDirection = glm::vec2(0.f);
    m_IsInputActive = false;
  }
}
