/*
 * Keeps which shop items are unlocked and which one is selected per item type, with the state in
 * the key-value store and not in the object. Unlocks are stored under the item's label, selections
 * under its type, so a changed label loses both. Lookups walk galleryObjects in order, and the
 * first match wins.
 */
#include "collection/InventoryManager.h"

#include "collection/ShopMonetisation.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"

namespace {

std::string SelectedKey(const std::string& itemType) {
  return itemType + "_selected";
}

}  // namespace

bool InventoryManager::ItemIsUnlocked(const ItemObject& item) const {
  if (item.buyingType == ItemObject::BuyingType::IAP) return ShopMonetisation().Owned(item);
  // Asked for every item every physics step by the menu's shop dot: the key is built in a buffer
  // kept between calls rather than a new string each time.
  static std::string key;
  // Reusing one static buffer means that calls must not overlap on several threads.
  key.assign(item.label).append("_unlocked");
  return engine::Store().GetInt(key, 0) == 1;
}

// Has no effect on what ItemIsUnlocked says of an IAP item, whose ownership comes from
// ShopMonetisation.
void InventoryManager::UnlockItem(const ItemObject& item) {
  engine::Store().SetInt(item.label + "_unlocked", 1);
}

int InventoryManager::GetFirstWinScreenLockedItemIndex() const {
  for (std::size_t i = 0; i < winscreenUnlockableObjects.size(); ++i) {
    if (!ItemIsUnlocked(*winscreenUnlockableObjects[i])) return static_cast<int>(i);
  }
  return -1;
}

bool InventoryManager::ItemIsSelected(const ItemObject& item) const {
  return engine::Store().GetString(SelectedKey(item.itemType), "") == item.label;
}

void InventoryManager::SelectItem(const ItemObject& item, bool logGAEvent) {
  const std::string key = SelectedKey(item.itemType);
  if (engine::Store().GetString(key, "") == item.label) return;
  // Stored before the notification, so a listener that asks for the selection gets the new item.
  // Selecting the same item again returns above and notifies no one.
  engine::Store().SetString(key, item.label);
  engine::Log::Info("Firing event : Shop:Select:" + item.label);
  if (logGAEvent) {
    engine::Host::Current().Services().Analytics().Design("Shop:Select:" + item.label, 1.f);
  }
  OnSelectionChanged.Notify(item.itemType);
}

// A stored label that no longer matches an item falls back to the type's default, as does an empty
// selection.
InventoryManager::Item InventoryManager::GetSelectedItem(const std::string& itemType) const {
  const std::string label = engine::Store().GetString(SelectedKey(itemType), "");
  for (const Item& item : galleryObjects) {
    if (item->label == label) return item;
  }
  return GetDefaultItem(itemType);
}

InventoryManager::Item InventoryManager::GetDefaultItem(const std::string& itemType) const {
  for (const Item& item : galleryObjects) {
    // The default is the first free currency item of the type, whether or not it was unlocked.
    if (item->itemType == itemType && item->price == 0 &&
        item->buyingType == ItemObject::BuyingType::Currency) {
      return item;
    }
  }
  engine::Log::Error("Inventory manager : no default item of type " + itemType + " found.");
  return nullptr;
}

bool InventoryManager::IsAnyItemSelected(const std::string& itemType) const {
  return !engine::Store().GetString(SelectedKey(itemType), "").empty();
}

InventoryManager::Item InventoryManager::GetCheapestItem() const {
  Item cheapest;
  for (const Item& item : galleryObjects) {
    if (item->buyingType != ItemObject::BuyingType::Currency || item->price < 1 ||
        ItemIsUnlocked(*item)) {
      continue;
    }
    // The strict comparison keeps the earlier item on equal prices: of 30, 10, 10 the first 10
    // wins. The result is null when nothing is left to buy.
    if (!cheapest || item->price < cheapest->price) cheapest = item;
  }
  return cheapest;
}

InventoryManager::Item InventoryManager::GetItemByName(const std::string& itemName) const {
  for (const Item& item : galleryObjects) {
    if (item->label == itemName) return item;
  }
  engine::Log::Info("InventoryManager :  cant find item with name : " + itemName);
  return nullptr;
}
