// The demo level's leveling variables: the shared ones, whose welcome messages, player colours
// and size curve the demo reads, with the player's values declared for the development panel
// as well (a "Player" tab). Only the demo scene holds one, so the first-aid levels' panel shows
// no tab that would change nothing there.
#pragma once

#include "levels/DemoLevelingVariables.h"

struct DemoPlayerVariables : DemoLevelingVariables {
  DemoPlayerVariables() = default;
  explicit DemoPlayerVariables(const DemoLevelingVariables& shared)
      : DemoLevelingVariables(shared) {}

  void DeclareFields(LevelingFields& fields) const override;
};
