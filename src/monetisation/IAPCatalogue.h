// The catalogue of store products, read once from a data asset: a JSON array of products, each
// {"ItemName", "AndroidID", "AppleID", "Consumable", "Title", "Price"}. Item names must be unique
// and non-empty; every problem is reported naming the file and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/IAPItem.h"

// Products are shared: the shop's items and the no-ads offer hold the same objects as the
// purchase manager, so that an ownership flag set on one is seen by all.
using IAPItems = std::vector<std::shared_ptr<IAPItem>>;

inline constexpr const char* kIAPCatalogueFile = "iap/IAPItems.json";

// The products in `file` (a path under `assetsFolder`), or none with every problem in `error`.
std::shared_ptr<const IAPItems> LoadIAPCatalogue(const std::filesystem::path& assetsFolder,
                                                 const std::string& file, std::string& error);

// The shipped catalogue of this assets folder, read once per process; empty, with the problem
// logged once, when it cannot be read. Descriptions only: give each purchase manager its own
// copy (CopyIAPItems), so that one run's ownership never leaks into the next.
std::shared_ptr<const IAPItems> ShippedIAPCatalogue(const std::filesystem::path& assetsFolder);

// Fresh products with the same descriptions and no run-time state.
IAPItems CopyIAPItems(const IAPItems& items);
