// The game's main menu in a level scene: the level's title and number, TAP TO PLAY over a
// full-screen play area, the coin counter, and a side column that fades in after a moment with the
// shop, the level gallery, the settings and (added by the monetisation builder) the no-ads badge.
#pragma once

#include "collection/GalleryLevelScriptable.h"
#include "content/levels/LevelDesign.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/CustomizableMainMenuView.h"

namespace content {

// The menu's view under `canvas`, with the gallery of `galleryLevels` (none when empty).
CustomizableMainMenuView& BuildMainMenu(engine::SceneObject& canvas, const LevelDesign& design,
                                        const GalleryLevels& galleryLevels);

}  // namespace content
