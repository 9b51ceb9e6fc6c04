/*
 * Fills a shop cell from an item and its state, switching the parts for owned and locked so that a
 * cell can be set up again after a purchase.
 */
#include "collection/ShopCell.h"

#include "engine/ui/LayoutRectangle.h"

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

std::string ShopCell::PriceText(std::int32_t price) {
  // Whole thousands, cut and not rounded: 10999 gives "10K", while 9999 still shows all its
  // digits.
  if (price > 9999) return std::to_string(price / 1000) + "K";
  return std::to_string(price);
}

void ShopCell::SetupItem(const std::shared_ptr<ItemObject>& p_item, bool p_isAvailable,
                         bool p_isSelected) {
  // Stored before the null check, so a null item clears Item() but leaves the picture and badges
  // as they were.
  m_Item = p_item;
  if (!p_item) return;
  const ItemObject& item = *p_item;
  using Buying = ItemObject::BuyingType;
  SetShown(openHolder, !p_isAvailable);
  SetShown(completedHolder, p_isAvailable);
  SetShown(selected, p_isSelected);
  if (engine::Image* sprite = itemSprite.Get()) {
    sprite->sprite = item.thumbnail;
    sprite->color = item.thumbnailTint;
    sprite->preserveAspect = true;
  }
  if (p_isAvailable) {
    if (engine::Image* sprite = itemSprite.Get()) {
      if (auto* rect = sprite->Object().GetComponent<engine::LayoutRectangle>()) {
        rect->anchoredPosition = {0.f, 0.f};
      }
    }
    SetShown(lockSprite, false);
    SetShown(priceGroup, false);
    SetShown(rvGroup, false);
    SetShown(iapGroup, false);
    SetShown(openRay, false);
    SetShown(completedRay, item.buyingType == Buying::IAP);
    // Everything below is for locked items; the owned branch has already hidden each of those
    // badges.
    return;
  }
  SetShown(lockSprite, true);
  SetShown(priceGroup, item.buyingType == Buying::Currency && item.price > 0);
  if (engine::Label* text = priceText.Get()) text->text = PriceText(item.price);
  SetShown(rvGroup, item.buyingType == Buying::RV);
  SetShown(iapGroup, item.buyingType == Buying::IAP);
  SetShown(openRay, item.buyingType == Buying::IAP);
  SetShown(completedRay, false);
}
