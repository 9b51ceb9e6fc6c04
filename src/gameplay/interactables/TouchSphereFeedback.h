// A touch marker that shrinks away: Init puts it on the "RecordLayer" layer at a scale of 0.3,
// shrinks it to nothing over the given time and then destroys its object.
#pragma once

#include "engine/scene/Component.h"

class TouchSphereFeedback : public engine::Component {
 public:
  static constexpr float kStartScale = 0.3f;

  void Init(float duration);
};
