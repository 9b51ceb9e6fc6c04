// Every component of the demo level asks for 60 frames a second when it is created, so that the
// sample runs alike whichever of them a designer copies into a scene of their own.
#pragma once

#include "engine/host/Host.h"

inline void SetDemoFrameRate() {
  engine::Host::Current().Time().SetTargetFrameRate(60);
}
