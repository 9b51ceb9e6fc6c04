/*
 * Follows one drag from press to release, comparing converted pointer positions frame by frame;
 * the receiver gets a start, the moves and an end.
 */
#include "input/DirectionController.h"

#include <glm/geometric.hpp>

void DirectionController::OnFrame() {
  IDirectionController* receiver = m_IDirectionController.Get();
  if (Pressed()) {
    m_IsInputActive = true;
    // Makes the move of the press frame zero, so no jump from an earlier position is reported.
    m_LastPos = PointerPosition();
    if (receiver) receiver->OnStartDirection();
  }
  if (!m_IsInputActive) return;

  m_CurrentPos = PointerPosition();
  m_TmpDirection = ApplyContext(m_CurrentPos) - ApplyContext(m_LastPos);
  const float length = glm::length(m_TmpDirection);
  if (length >= m_MinDistance) {
    // A move of no length (a minimum distance of 0) keeps its zero: no direction to normalise.
    m_ActiveDirection = m_IsNormalized && length > 0.f ? m_TmpDirection / length : m_TmpDirection;
    m_HasValidDirection = true;
    // With normalising on and a sensitivity of 2, a move of (3, 4) has length 5 and is reported as
    // (1.2, 1.6).
    if (receiver) receiver->OnMoveDirection(m_ActiveDirection * m_Sensitivity);
  } else if (m_DirectionType == DirectionType::CONTINUOUS && m_HasValidDirection) {
    if (receiver) receiver->OnMoveDirection(m_ActiveDirection * m_Sensitivity);
  }
  m_LastPos = m_CurrentPos;

  // Handled last, so a move made in the release frame is still reported before the end.
  if (Released()) {
    if (receiver) receiver->OnEndDirection();
    m_LastPos = m_CurrentPos = m_ActiveDirection = glm::vec2(0.f);
    m_HasValidDirection = false;
    m_IsInputActive = false;
  }
}
