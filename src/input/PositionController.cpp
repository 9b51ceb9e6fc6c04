/*
 * Follows a drag by remembering the previous frame's pixel position and reporting the converted
 * difference. The press frame also reports a move, of zero, because both positions are then the
 * same.
 */
#include "input/PositionController.h"

void PositionController::OnFrame() {
  IPositionController* receiver = m_IPositionController.Get();
  if (Pressed()) {
    m_IsInputActive = true;
    m_LastPos = PointerPosition();
    if (receiver) receiver->OnStartPos(ApplyContext(m_LastPos));
  }
  if (!m_IsInputActive) return;

  m_CurrentPos = PointerPosition();
  const glm::vec2 offset = (ApplyContext(m_CurrentPos) - ApplyContext(m_LastPos)) * m_Sensitivity;
  if (receiver) receiver->OnMovePos(offset);
  m_LastPos = m_CurrentPos;

  // Checked after the move, so the last frame's travel is reported before the end.
  if (Released()) {
    if (receiver) receiver->OnEndPos(ApplyContext(PointerPosition()));
    m_LastPos = m_CurrentPos = glm::vec2(0.f);
    m_IsInputActive = false;
  }
}
