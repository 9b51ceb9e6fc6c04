/*
 * Holds the level's state and announces its changes.
 */
#include "core/GlobalStateManager.h"

void GlobalStateManager::Init() {
  ChangeGameState(StartState);
}

void GlobalStateManager::ChangeGameState(GameState _GameState) {
  if (_GameState == m_CurrentGameState) return;
  const GameState from = m_CurrentGameState;
  // Stored before notifying, so a subscriber's nested change compares against the new state.
  m_CurrentGameState = _GameState;
  OnAnyChange().Notify(from, _GameState);
  if (OnGameStateChanged.HasSubscribers()) OnGameStateChanged.Notify(_GameState);
}
