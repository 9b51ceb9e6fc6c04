// The level gallery in a level scene: a full-screen panel over the main menu, opened from the
// menu's LEVELS button, with its world pages, theme headers and tiles.
#pragma once

#include <filesystem>
#include <string>

#include "collection/Gallery.h"
#include "collection/GalleryLevelScriptable.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneObject.h"

namespace content {

// Gallery level i opens the scene of build index i + this.
inline constexpr int kGalleryLevelAmountToSkip = 1;

// The gallery's levels (assets/gallery/GalleryLevels.json), loaded once per assets folder; none,
// with every problem in `error`, when the file is bad.
const GalleryLevels& GameGalleryLevels(const std::filesystem::path& assetsFolder,
                                       std::string& error);

// Every gallery level must open the scene it names: build index i + kGalleryLevelAmountToSkip
// must be that scene. Problems are appended to `error`, one line each.
void CheckGalleryScenes(const GalleryLevels& levels, const engine::BuildList& list,
                        std::string& error);

// The gallery panel under `menu`, closed (inactive) until its button opens it.
Gallery& BuildGallery(engine::SceneObject& menu, const GalleryLevels& levels);

}  // namespace content
