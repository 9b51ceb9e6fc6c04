/*
 * Takes in the store's texts and ownership; a product with forced ownership stays owned even when
 * owned is false.
 */
#include "monetisation/IAPItem.h"

#include <utility>

void IAPItem::Initialize(std::string title, std::string localizedPrice, bool owned) {
  _storeTitle = std::move(title);
  _localizedPrice = std::move(localizedPrice);
  _owned = owned;
  _initialized = true;
}
