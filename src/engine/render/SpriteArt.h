// What every generated sprite looks like: a name, the cells of the sheet it takes and the code
// that draws it. Sprites meant to be tinted are white (with grey detail) on clear; the coin and the
// faces are drawn in their own colours and shown with a white tint.
#pragma once

#include <span>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/SpriteCanvas.h"

namespace engine {

struct SpriteArt {
  std::string_view name;
  glm::ivec2 cells{1, 1};  // cells across and up; the sprite's aspect is cells.x / cells.y
  void (*draw)(SpriteCanvas&) = nullptr;
  bool tinted = true;  // white and grey only, so that an image's colour is the colour seen
};

// Every sprite in sheet order, the plain white square ("") first, then the pictures added below.
// Take the span afresh for each use: adding pictures may move the list.
std::span<const SpriteArt> AllSpriteArt();

// Pictures a higher layer (the game's content) puts on the sheet after the kit's own; a name that
// is already there is left out. They must be added before the first sheet is made, which a static
// registrar in the file that draws them does.
void AddSpriteArt(std::span<const SpriteArt> art);

}  // namespace engine
