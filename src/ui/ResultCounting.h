// What both result screens do the same way as they reveal the score: counters that step every
// 0.05 s, the score written to every one of its labels, and the best-score stamp's entrance.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace result_counting {

// The time of step k of a count-up; counted in whole steps so that float sums add no step.
inline float CountStep(int k) {
  return 0.05f * static_cast<float>(k);
}

// The integer part of (i / length) x total, for a counter at time i of a count-up.
inline int Counted(float i, float length, int total) {
  return static_cast<int>(i / length * static_cast<float>(total));
}

void ShowOnAll(std::vector<engine::Ref<engine::Label>>& labels, int value);

// Shows the stamp: it lands at 1.3 times its size, settles in 0.9 s, then pulses for as long as
// it is shown.
void StampBestScore(engine::SceneObject& stamp);

}  // namespace result_counting
