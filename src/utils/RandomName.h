// A random first name from the text resource "namelist".
#pragma once

#include "utils/RandomResourcesString.h"

class RandomName : public RandomResourcesString<RandomName> {
 public:
  RandomName() : RandomResourcesString("namelist") {}
};
