// What the collection asks of the ad network and the platform store: a rewarded video, buying an
// item's product (named by the item's iapitem in the purchase manager's catalogue), and whether
// that product is owned. By default these go to the scene's AdsManagerBase and IAPManager; tests
// plug in a fake.
//
// Contract, as for every rewarded video of the game: ShowRV returns whether a video starts; the
// callback later gets true only when the reward was earned, and the caller grants only on true.
// BuyItem calls back once with the outcome.
#pragma once

#include <functional>
#include <string>

struct ItemObject;

class IShopMonetisation {
 public:
  virtual ~IShopMonetisation() = default;
  virtual bool ShowRV(std::function<void(bool)> callback, const std::string& placement) = 0;
  virtual void BuyItem(const ItemObject& item, std::function<void(bool)> callback) = 0;
  // The product's ownership flag (bought, or forced by the store).
  virtual bool Owned(const ItemObject& item) const = 0;
};

// The one in use; never null. Without the managers in the scene no video is available, every
// purchase fails and no product is owned.
IShopMonetisation& ShopMonetisation();
// Null puts the default back. The caller keeps ownership and resets it before it goes.
void SetShopMonetisation(IShopMonetisation* monetisation);
