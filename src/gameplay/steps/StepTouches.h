// The touches the first-aid steps answer: every touch of the screen, except while the game stands
// still (paused at time scale 0) and while the press belongs to a button or a switch (the pause
// button, the retry button, the panels), so that no tap on the UI counts as a compression, a
// breath or a grab.
#pragma once

#include <vector>

#include "engine/host/Host.h"
#include "engine/input/InputState.h"

inline const std::vector<engine::Touch>& StepTouches() {
  static const std::vector<engine::Touch> kNone;
  engine::Host& host = engine::Host::Current();
  if (host.Time().TimeScale() == 0.f || host.Ui().PressOnControl()) return kNone;
  return host.Input().Touches();
}
