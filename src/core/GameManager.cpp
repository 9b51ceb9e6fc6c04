/*
 * Names the bonus world and settles which level a win counts for.
 */
#include "core/GameManager.h"

void GameManager::OnCreate() {
  if (_isBonusLevel) _eventWorldString = "bonusWorld";
  GameManagerBase::OnCreate();
}

void GameManager::OnFirstFrame() {
  if (_isBonusLevel) _eventWorldString = "bonusWorld";
}

void GameManager::HandleSuccess() {
  // Read before the saved level moves on, or the next scene would be told the wrong level.
  const int played = m_LaunchedLevel != -1 ? m_LaunchedLevel : CurrentLevel();
  if (!_isBonusLevel || m_LaunchedLevel != -1) HandOverLevelEnded(played);
  // Replaying level 3 while 7 is saved leaves 7 untouched.
  if (m_LaunchedLevel != -1 && CurrentLevel() != m_LaunchedLevel) {
    GameManagerBase::HandleSuccess();
    return;
  }
  if (!_isBonusLevel) SetCurrentLevel(CurrentLevel() + 1);
  GameManagerBase::HandleSuccess();
}
