// The collection in a level scene: the inventory with the game's items, the skins worn on the
// hands and the shirt, and the shop screen over the main menu with its preview stage in front of
// the main camera.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "collection/ItemCatalogue.h"
#include "collection/ShopView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

// The game's items with their models, loaded once per assets folder; none, with every problem in
// `error`, when the file is bad.
std::shared_ptr<const ItemCatalogue> GameItems(const std::filesystem::path& assetsFolder,
                                               std::string& error);

// Adds the inventory (with `items`) and the worn skins to `scene`, and the shop screen as the
// last view of `canvas`; its preview stage hangs under `mainCamera`.
ShopView& BuildShop(engine::Scene& scene, engine::SceneObject& canvas,
                    engine::SceneObject* mainCamera,
                    const std::shared_ptr<const ItemCatalogue>& items);

}  // namespace content
