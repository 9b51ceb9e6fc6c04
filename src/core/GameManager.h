// The level scenes' game manager: the base, plus the bonus-level world name and the rule that
// advances the saved level number after a win (not in bonus levels, not when replaying).
#pragma once

#include "core/GameManagerBase.h"

class GameManager : public GameManagerBase<GameManager> {
 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void HandleSuccess() override;
};
