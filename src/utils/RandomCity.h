// A random city from the text resource "cities".
#pragma once

#include "utils/RandomResourcesString.h"

class RandomCity : public RandomResourcesString<RandomCity> {
 public:
  RandomCity() : RandomResourcesString("cities") {}
};
