/*
 * Hands randomly drawn flag names to the sprite components found beside it.
 */
#include "utils/RandomFlagSprite.h"

#include "engine/render/SpriteSheet.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Image.h"
#include "utils/RandomFlag.h"

void RandomFlagSprite::OnCreate() {
  if (auto* image = GetComponent<engine::Image>()) {
    image->sprite = RandomFlag::Get();
    // Looked up from the name just stored, so the proportions belong to the flag shown.
    image->spriteAspect = engine::SpriteSheet::Aspect(image->sprite);
  }
  if (auto* sprite = GetComponent<engine::WorldSprite>()) sprite->sprite = RandomFlag::Get();
}
