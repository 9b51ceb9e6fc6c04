/*
 * Sells without taking payment: a purchase succeeds at once, and ownership is a stored 1 under the
 * item's key, read back at the first frame and on restore.
 */
#include "monetisation/DesktopStore.h"

#include "engine/host/Host.h"

namespace {

bool Recorded(const IAPItem& item) {
  return engine::Host::Current().Store().GetInt(DesktopStore::OwnedKey(item.ItemName), 0) == 1;
}

}  // namespace

void DesktopStore::OnFirstFrame() {
  // Items get their owned state before the base class runs its own first-frame step.
  for (const std::shared_ptr<IAPItem>& item : _items) {
    if (item) item->Initialize(item->DesktopTitle, item->DesktopPrice, Recorded(*item));
  }
  IAPManager::OnFirstFrame();
}

void DesktopStore::BuyItem(const IAPItem& item, PurchaseCallback callback) {
  BuyItem(item.ItemName, std::move(callback));
}

void DesktopStore::BuyItem(const std::string& itemName, PurchaseCallback callback) {
  IAPItem* item = GetItem(itemName);
  // Consumables leave no record, so a restore passes over them.
  if (item && !item->Consumable) {
    engine::Host::Current().Store().SetInt(OwnedKey(itemName), 1);
    item->SetOwned(true);
  }
  OnAnyPurchase().Notify(PurchaseOperation{itemName, "buy", true});
  // Called after the record is written, so the callback already finds a lasting item owned.
  if (callback) callback(true);
  OnPurchaseSucceedEvent().Notify(item);
}

void DesktopStore::RestorePurchases(RestoreCallback callback) {
  for (const std::shared_ptr<IAPItem>& item : _items) {
    if (!item || !Recorded(*item)) continue;
    item->SetOwned(true);
    OnAnyPurchase().Notify(PurchaseOperation{item->ItemName, "restore", true});
  }
  if (callback) callback(true);
}
