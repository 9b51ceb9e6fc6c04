// The development overlay that switches levels: five buttons along the bottom of the screen in
// every level scene of a development build. It survives scene loads.
#pragma once

#include "engine/scene/Component.h"

class ReLoader : public engine::Component {
 protected:
  void OnCreate() override;
  void OnDebugGui() override;
};
