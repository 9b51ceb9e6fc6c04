#include "core/ShopState.h"

// There is no shop screen in the scenes yet: it is always closed.
bool IsShopOpen() {
  return false;
}
