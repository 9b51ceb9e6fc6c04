// What makes one level scene look unlike the others: its place, its colours, its title.
#pragma once

#include <string>

#include "engine/math/Color.h"

namespace content {

struct LevelLook {
  std::string path;   // scenes/levels/<Name>.scene
  std::string title;  // shown on the main menu
  engine::Color sky;
  engine::Color ground;
  engine::Color accent;  // buttons and highlights
  bool bonus = false;
};

}  // namespace content
