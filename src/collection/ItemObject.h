// One collectable item (a skin): what it is called, which selection slot it fills, which shop tab
// shows it, what it costs and how it is obtained. Loaded from assets/items/Items.json and never
// changed at run time; ownership and selection live in the store (InventoryManager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class ObjectTemplate;
}

struct ItemObject {
  enum class BuyingType : std::int32_t { Currency = 0, IAP = 1, RV = 2 };

  // Unique across all items. Forms the "_unlocked" key, is the value stored as the selection of
  // its type and ends the shop's analytics event names.
  std::string label;
  // The selection slot: at most one item per type is worn. The rescuer's hands are "ball".
  std::string itemType;
  // The shop tab that shows the item; the tab's caption is this in upper case.
  std::string galleryCategory;
  // Coins; 0 marks the free default item of its type.
  std::int32_t price = 0;
  // The model the shop's preview turns; made by the content from `look` (null in bare tests).
  std::shared_ptr<const engine::ObjectTemplate> mesh;
  // The picture in shop cells, a sprite name, drawn in thumbnailTint (white: its own colours).
  std::string thumbnail;
  engine::Color thumbnailTint = engine::Color::White();
  BuyingType buyingType = BuyingType::Currency;
  // The in-app product that sells an IAP item (its product id); empty for the others.
  std::string iapitem;

  // How the skin is drawn: the main colour (sleeve, shirt) and the second one (cuff, trim), which
  // covers the hands too when the item has gloves.
  struct Look {
    engine::Color primary = engine::Color::White();
    engine::Color secondary = engine::Color::White();
    bool gloves = false;
  };
  Look look;
};
