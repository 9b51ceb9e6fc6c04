#include "core/GameManager.h"

void GameManager::OnCreate() {
  if (_isBonusLevel) _eventWorldString = "bonusWorld";
  GameManagerBase::OnCreate();
}

void GameManager::OnFirstFrame() {
  if (_isBonusLevel) _eventWorldString = "bonusWorld";
}

void GameManager::HandleSuccess() {
  if (m_LaunchedLevel != -1 && CurrentLevel() != m_LaunchedLevel) {
    GameManagerBase::HandleSuccess();
    return;
  }
  if (!_isBonusLevel) SetCurrentLevel(CurrentLevel() + 1);
  GameManagerBase::HandleSuccess();
}
