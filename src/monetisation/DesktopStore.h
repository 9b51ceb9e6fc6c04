// The purchase manager of the desktop game, which has no platform store: every purchase is
// granted at once, as the facade does, and products that are kept (not consumables) are recorded
// in the persistent store under "IAP_" + ItemName, so that a restore, and every later run, finds
// them owned.
//
//   at its first frame   each product initialised from the catalogue's title and price, owned
//                        when recorded; then OnIAPInitialized(true)
//   BuyItem(name)        recorded and owned (kept products), callback(true), success event
//   RestorePurchases     every recorded product owned again, callback(true)
#pragma once

#include <string>

#include "monetisation/IAPManager.h"

class DesktopStore : public IAPManager {
 public:
  static std::string OwnedKey(const std::string& itemName) { return "IAP_" + itemName; }

  void BuyItem(const IAPItem& item, PurchaseCallback callback = {}) override;
  void BuyItem(const std::string& itemName, PurchaseCallback callback = {}) override;
  void RestorePurchases(RestoreCallback callback) override;

 protected:
  void OnFirstFrame() override;
};
