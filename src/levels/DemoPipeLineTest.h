// A stand-in for a level's steps while a scene has none: it wins the level 6 seconds after the
// scene's first frame.
#pragma once

#include "engine/scene/Component.h"

class DemoPipeLineTest : public engine::Component {
 public:
  void End();

 protected:
  void OnFirstFrame() override;
};
