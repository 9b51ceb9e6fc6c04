// The record of which items the player owns and which one of each type is worn. Ownership and
// selection live only in the store, so every answer is read fresh from it:
//   label + "_unlocked"     int, 1 when owned (any other value is not owned)
//   itemType + "_selected"  string, the label of the worn item of that type ("" never chosen)
// An IAP item's ownership is its product's flag instead (ShopMonetisation().Owned).
// Look-ups by type, label and price scan galleryObjects from its start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection/ItemObject.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"

class InventoryManager : public MonoSingleton<InventoryManager> {
 public:
  using Item = std::shared_ptr<ItemObject>;

  std::vector<Item> winscreenUnlockableObjects;
  std::vector<Item> galleryObjects;

  bool ItemIsUnlocked(const ItemObject& item) const;
  // Stores ownership whatever the buying type; the selection is untouched.
  void UnlockItem(const ItemObject& item);
  // Index of the first win-screen item not owned, or -1.
  int GetFirstWinScreenLockedItemIndex() const;
  bool ItemIsSelected(const ItemObject& item) const;
  // Stores the selection (no ownership check) and logs it; sends "Shop:Select:" + label only with
  // logGAEvent. Selecting the selected item does nothing at all.
  void SelectItem(const ItemObject& item, bool logGAEvent);
  // The stored selection's item (any type with that label), else the default item of the type.
  Item GetSelectedItem(const std::string& itemType) const;
  // The first free coin item of the type; null, with an error, when there is none.
  Item GetDefaultItem(const std::string& itemType) const;
  bool IsAnyItemSelected(const std::string& itemType) const;
  // The cheapest coin item not owned and priced 1 or more; the first of equal prices. Null: none.
  Item GetCheapestItem() const;
  Item GetItemByName(const std::string& itemName) const;

  // Raised after a selection changed, with the item type, so that what wears it redraws.
  engine::Event<const std::string&> OnSelectionChanged;
};
