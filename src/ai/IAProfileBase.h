// One rung of an opponent's difficulty ladder: a named profile. Concrete opponents derive their
// own profiles from it with whatever tuning a rung needs (speed, reaction time, ...).
#pragma once

#include <string>

struct IAProfileBase {
  virtual ~IAProfileBase() = default;
  std::string profileName;  // unique within one ladder
};
