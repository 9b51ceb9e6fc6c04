// An authoring aid: inside the scene editor it keeps its object on a grid in x and y, at a fixed
// depth, every frame; in play it does nothing.
//
// The editor's changed flag of a transform starts set and this component never clears it, so the
// snap is simply applied every editor frame (our transforms keep no such flag).
#pragma once

#include "engine/scene/Component.h"

class Snapable : public engine::Component {
 public:
  float zPosition = 0.5f;
  float snapValue = 0.5f;

  // The nearest multiple of `snap`, halves to the even multiple (with 0.5: 0.75 -> 1.0,
  // 0.25 -> 0.0). A snap of 0 leaves `a` as it is.
  static float SnapTo(float a, float snap);

 protected:
  void OnFrame() override;
};
