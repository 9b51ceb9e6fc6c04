// At creation, its object's label shows a random name of the "namelist" resource.
#pragma once

#include "engine/scene/Component.h"

class RandomNameText : public engine::Component {
 protected:
  void OnCreate() override;
};
