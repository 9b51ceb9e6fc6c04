#include "core/ShopState.h"

#include "collection/ShopView.h"

// Scenes without a shop have it closed.
bool IsShopOpen() {
  const ShopView* shop = ShopView::Instance();
  return shop && shop->Opened();
}
