// The device's vibration motor, as the platform layer will drive it.
#pragma once

#include "engine/services/HapticPattern.h"

namespace engine {

class IRumble {
 public:
  virtual ~IRumble() = default;
  virtual void Rumble(HapticPattern pattern) = 0;
};

}  // namespace engine
