/*
 * Turns the product catalogue asset into lists of IAPItem in three steps: parse and check, cache
 * per assets folder, copy for each purchase manager. A problem in one product rejects the whole
 * list. The cache stores a rejected list as an empty one, so its callers get a non-null pointer
 * either way.
 */
#include "monetisation/IAPCatalogue.h"

#include <map>
#include <set>

#include "engine/assets/AssetNode.h"
#include "engine/log/Log.h"

std::shared_ptr<const IAPItems> LoadIAPCatalogue(const std::filesystem::path& assetsFolder,
                                                 const std::string& file, std::string& error) {
  engine::AssetFile asset(assetsFolder / file, "assets/" + file);
  auto items = std::make_shared<IAPItems>();
  std::set<std::string> names;
  if (asset.Parsed()) {
    for (const engine::AssetNode& node : asset.Root().Elements()) {
      node.OnlyFields({"ItemName", "AndroidID", "AppleID", "Consumable", "Title", "Price"});
      auto item = std::make_shared<IAPItem>();
      item->ItemName = node["ItemName"].Required().AsString();
      item->AndroidID = node["AndroidID"].Required().AsString();
      item->AppleID = node["AppleID"].Required().AsString();
      item->Consumable = node["Consumable"].AsBool(false);
      item->DesktopTitle = node["Title"].AsString(item->ItemName);
      item->DesktopPrice = node["Price"].AsString();
      // The loop goes on after a failure, so one load gathers the errors of all products. An empty
      // name is not put in names, so two nameless products each report the missing name, not a
      // duplicate.
      if (item->ItemName.empty()) {
        node["ItemName"].Fail("expected the product's name");
      } else if (!names.insert(item->ItemName).second) {
        node["ItemName"].Fail("a second product named " + item->ItemName);
      }
      items->push_back(std::move(item));
    }
  }
  if (!asset.Errors().Empty()) {
    error = asset.Errors().Text();
    return nullptr;
  }
  return items;
}

std::shared_ptr<const IAPItems> ShippedIAPCatalogue(const std::filesystem::path& assetsFolder) {
  // Per folder: tests point runs at assets folders of their own.
  static std::map<std::filesystem::path, std::shared_ptr<const IAPItems>> read;
  // A null pointer is inserted only for a folder not seen before, and the load then fills it in. A
  // failed load leaves an empty list here, so it is not tried again.
  auto [at, fresh] = read.try_emplace(assetsFolder);
  if (fresh) {
    std::string error;
    at->second = LoadIAPCatalogue(assetsFolder, kIAPCatalogueFile, error);
    if (!at->second) {
      engine::Log::Error(error);
      at->second = std::make_shared<IAPItems>();
    }
  }
  return at->second;
}

IAPItems CopyIAPItems(const IAPItems& items) {
  IAPItems copy;
  copy.reserve(items.size());
  for (const std::shared_ptr<IAPItem>& item : items) {
    // Field by field, since copying the whole object would carry over ownership and the store's
    // texts. A new descriptive field in IAPItem has to be added here too.
    auto fresh = std::make_shared<IAPItem>();
    fresh->ItemName = item->ItemName;
    fresh->AndroidID = item->AndroidID;
    fresh->AppleID = item->AppleID;
    fresh->Consumable = item->Consumable;
    fresh->DesktopTitle = item->DesktopTitle;
    fresh->DesktopPrice = item->DesktopPrice;
    copy.push_back(std::move(fresh));
  }
  return copy;
}
