// The in-game view: the base fade only. The game's HUD views derive from it.
#pragma once

#include "core/IView.h"
#include "core/View.h"

class GameView : public View<GameView>, public IGameView {
 protected:
  void OnFadeComplete(bool) override {}
};
