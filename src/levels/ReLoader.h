// The development overlay that switches levels: five buttons along the bottom of the screen in
// every level scene of a development build. It survives scene loads; the copy that a later visit
// of the entry scene makes destroys itself, so one tap moves one level.
#pragma once

#include "core/MonoSingleton.h"

class ReLoader : public MonoSingleton<ReLoader> {
 protected:
  void OnCreate() override;
  void OnDebugGui() override;
};
