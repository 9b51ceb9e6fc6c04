// The view manager's contract, as the game manager sees it.
#pragma once

#include "core/GameState.h"

class IUIManager {
 public:
  virtual ~IUIManager() = default;
  // Finds and initialises the four views, then shows the start state's view at once.
  virtual void Init() = 0;
  // Hides every view, then shows the one of `_GameState`.
  virtual void ChangeView(GameState _GameState, bool _IsShowInstant, bool _IsHideInstant) = 0;
  virtual void HideCurrentView(bool _IsHideInstant) = 0;
};
