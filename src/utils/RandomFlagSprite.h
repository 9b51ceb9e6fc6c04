// At creation, shows a random flag on its object's image and, independently drawn, on its world
// sprite; an object with neither is left as it is.
#pragma once

#include "engine/scene/Component.h"

class RandomFlagSprite : public engine::Component {
 protected:
  void OnCreate() override;
};
