#include "collection/ShopMonetisation.h"

namespace {

class NoMonetisation : public IShopMonetisation {
 public:
  bool ShowRV(std::function<void(bool)>, const std::string&) override { return false; }
  void BuyItem(const ItemObject&, std::function<void(bool)> callback) override {
    if (callback) callback(false);
  }
  bool Owned(const ItemObject&) const override { return false; }
};

NoMonetisation s_None;
IShopMonetisation* s_Current = &s_None;

}  // namespace

IShopMonetisation& ShopMonetisation() {
  return *s_Current;
}

void SetShopMonetisation(IShopMonetisation* monetisation) {
  s_Current = monetisation ? monetisation : &s_None;
}
