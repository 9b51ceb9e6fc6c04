/*
 * Follows a drag like PositionController, but reduces each converted position to one axis before
 * subtracting. Movement across that axis is dropped.
 */
#include "input/SwipeController.h"

void SwipeController::OnFrame() {
  ISwipeController* receiver = m_ISwipeController.Get();
  if (Pressed()) {
    m_IsInputActive = true;
    m_LastPos = PointerPosition();
    if (receiver) receiver->OnStartSwipe(Axis(ApplyContext(m_LastPos)));
  }
  if (!m_IsInputActive) return;

  // The press frame comes through here too, so a start is followed at once by a zero move.
  m_CurrentPos = PointerPosition();
  const float offset = Axis(ApplyContext(m_CurrentPos)) - Axis(ApplyContext(m_LastPos));
  if (receiver) receiver->OnMoveSwipe(m_Sensitivity * offset);
  m_LastPos = m_CurrentPos;

  if (Released()) {
    if (receiver) receiver->OnEndSwipe(Axis(ApplyContext(PointerPosition())));
    m_LastPos = m_CurrentPos = glm::vec2(0.f);
    m_IsInputActive = false;
  }
}
