// A plainer main menu in the main menu's singleton slot: no bonus title, no shop check, and it
// hides itself at once when the level starts.
#pragma once

#include "core/MainMenuViewBase.h"

class MainMenuViewSimple : public MainMenuViewBase {
 public:
  void HandleOnLevelReady() override;
  void OnPlayLevel() override;
};
