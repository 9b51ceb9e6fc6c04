// One cell of the shop's grid: the item's picture on a locked or an owned background, with the
// badges that say how a locked item is had.
//
//   state                 background   badges                               rays
//   owned                 completed    none (picture centred)               completedRay, IAP only
//   locked, Currency      open         padlock, price (hidden at 0 or less) none
//   locked, RV            open         padlock, video                       none
//   locked, IAP           open         padlock, purchase                    openRay
// The selection frame shows on the worn item of its type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "collection/ItemObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class ShopCell : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> openHolder;
  engine::Ref<engine::SceneObject> openRay;
  engine::Ref<engine::SceneObject> completedHolder;
  engine::Ref<engine::SceneObject> completedRay;
  engine::Ref<engine::SceneObject> selected;
  engine::Ref<engine::Image> itemSprite;
  engine::Ref<engine::SceneObject> lockSprite;
  engine::Ref<engine::SceneObject> priceGroup;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::SceneObject> rvGroup;
  engine::Ref<engine::SceneObject> iapGroup;

  void SetupItem(const std::shared_ptr<ItemObject>& p_item, bool p_isAvailable, bool p_isSelected);
  // The item it was last set up with (null before).
  const std::shared_ptr<ItemObject>& Item() const { return m_Item; }

  // The price as a cell shows it: digits, or thousands and "K" above 9999 ("12K" for 12500).
  static std::string PriceText(std::int32_t price);

 private:
  std::shared_ptr<ItemObject> m_Item;
};
