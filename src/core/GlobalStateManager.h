// The scene singleton that owns the level's GameState and announces every change of it.
#pragma once

#include "core/GameState.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"

class GlobalStateManager : public MonoSingleton<GlobalStateManager> {
 public:
  // Raised after every effective change, synchronously, with the new state.
  engine::Event<GameState> OnGameStateChanged;
  // The state Init enters.
  GameState StartState = GameState::MAIN_MENU;

  GameState CurrentGameState() const { return m_CurrentGameState; }

  // Every effective change of any state manager, with the state it left: for the trace and tools
  // that watch the whole run rather than one scene.
  static engine::Event<GameState, GameState>& OnAnyChange() {
    static engine::Event<GameState, GameState> event;
    return event;
  }

  // Enters StartState (nothing happens when that is the current state).
  void Init();
  // Any state may follow any other; asking for the current one changes nothing and tells nobody.
  // A change asked for from inside a subscriber takes effect at once and is announced before the
  // outer announcement goes on to its next subscriber.
  void ChangeGameState(GameState _GameState);

 private:
  GameState m_CurrentGameState = GameState::MAIN_MENU;
};
