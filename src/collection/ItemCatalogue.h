// Reading the items from their data asset:
//
//   assets/items/Items.json  {"items": [{"label": "SleeveBlue", "itemType": "ball",
//                              "galleryCategory": "hands", "price": 0, "buyingType": "Currency",
//                              "iapitem": "", "primary": [r, g, b], "secondary": [r, g, b],
//                              "gloves": false, "winscreen": true}, ...]}
//
// "buyingType" is "Currency", "IAP" or "RV"; an IAP item must name its product. Labels must be
// unique, non-empty and usable as a file name (the thumbnails are named after them).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "collection/ItemObject.h"

struct ItemCatalogue {
  // Every item of the shop, in display order.
  std::vector<std::shared_ptr<ItemObject>> galleryObjects;
  // The items the win screen unlocks one after another, in that order.
  std::vector<std::shared_ptr<ItemObject>> winscreenUnlockableObjects;
};

// The catalogue at `assetsFolder / file`, or none with every problem in `error` (one per line,
// each naming the file and the field).
std::shared_ptr<const ItemCatalogue> LoadItemCatalogue(const std::filesystem::path& assetsFolder,
                                                       const std::string& file, std::string& error);

// Why `label` cannot name a file inside a folder (empty, a path separator, "." or "..", an
// absolute path, a control character), or empty when it can.
std::string LabelFileNameProblem(const std::string& label);

inline constexpr const char* kItemCatalogueFile = "items/Items.json";
