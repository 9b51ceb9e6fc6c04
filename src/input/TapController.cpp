/*
 * Reports on the press alone, so no gesture state spans frames.
 */
#include "input/TapController.h"

void TapController::OnFrame() {
  if (!Pressed()) return;
  if (ITapController* receiver = m_ITapController.Get()) receiver->OnTap(ApplyContext(PointerPosition()));
  m_IsInputActive = false;
}
