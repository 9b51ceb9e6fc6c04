// The scene parts of ads and purchases: the ads manager with the stand-in network's full-screen
// video and the purchase manager with its spinner (both survive scene loads; a later scene's
// copies remove themselves), the no-ads pop-up and the main menu's "NO ADS" badge, and in
// development builds the testers' purchase panel.
#pragma once

#include <filesystem>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

class IAPManager;
class NoAdsManager;

namespace content::ui {

// `canvas` is the level's canvas, built up to its last pop-up: the offer goes over all of it, and
// the badge onto its "MainMenuView" (none when it has none). `assetsFolder` holds the catalogue.
void BuildMonetisation(engine::Scene& scene, engine::SceneObject& canvas,
                       const std::filesystem::path& assetsFolder);

// The parts one at a time, for tests.
void BuildAdsManager(engine::Scene& scene);
IAPManager& BuildPurchaseManager(engine::Scene& scene, const std::filesystem::path& assetsFolder);

// The catalogue's names of the two no-ads products.
inline constexpr const char* kNoAdsProduct = "no_ads";
inline constexpr const char* kNoAdsPremiumProduct = "no_ads_premium";
NoAdsManager& BuildNoAdsPopup(engine::SceneObject& canvas);

}  // namespace content::ui
