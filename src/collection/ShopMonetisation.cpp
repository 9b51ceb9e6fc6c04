#include "collection/ShopMonetisation.h"

#include "collection/ItemObject.h"
#include "monetisation/AdsManagerBase.h"
#include "monetisation/IAPManager.h"

namespace {

// The scene's ads manager and purchase manager, when it has them; without them no video is
// available, every purchase fails and no product is owned.
class GameMonetisation : public IShopMonetisation {
 public:
  bool ShowRV(std::function<void(bool)> callback, const std::string& placement) override {
    AdsManagerBase* ads = AdsManagerBase::Instance();
    return ads && ads->ShowRV(std::move(callback), placement);
  }
  void BuyItem(const ItemObject& item, std::function<void(bool)> callback) override {
    IAPManager* store = IAPManager::Instance();
    const IAPItem* product = store ? store->GetItem(item.iapitem) : nullptr;
    if (!product) {
      if (callback) callback(false);
      return;
    }
    store->BuyItem(*product, std::move(callback));
  }
  bool Owned(const ItemObject& item) const override {
    IAPManager* store = IAPManager::Instance();
    const IAPItem* product = store ? store->GetItem(item.iapitem) : nullptr;
    return product && product->Owned();
  }
};

GameMonetisation s_Game;
IShopMonetisation* s_Current = &s_Game;

}  // namespace

IShopMonetisation& ShopMonetisation() {
  return *s_Current;
}

void SetShopMonetisation(IShopMonetisation* monetisation) {
  s_Current = monetisation ? monetisation : &s_Game;
}
