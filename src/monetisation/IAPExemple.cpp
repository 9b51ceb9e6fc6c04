/*
 * Wires four test buttons and the purchase manager's two result events to log lines and store
 * calls. The button handlers capture nothing and look up the manager or the offer at each click,
 * so a click while there is none buys or opens nothing. Subscriptions taken at the first frame are
 * kept as ids and given back on destruction.
 */
#include "monetisation/IAPExemple.h"

#include "engine/log/Log.h"
#include "monetisation/IAPManager.h"
#include "monetisation/NoAdsManager.h"

void IAPExemple::OnFirstFrame() {
  if (engine::Button* button = NonConsumableButton.Get()) {
    _buttons[0] = button->OnClick.Subscribe([] {
      engine::Log::Info("TEST : NonConsumableButtonCallback ");
      if (IAPManager* store = IAPManager::Instance()) store->BuyItem("iap_test_nonconsumable");
    });
  }
  if (engine::Button* button = ConsumableButton.Get()) {
    _buttons[1] = button->OnClick.Subscribe([] {
      engine::Log::Info("TEST : ConsumableButtonCallback");
      if (IAPManager* store = IAPManager::Instance()) store->BuyItem("iap_test_consumable");
    });
  }
  if (engine::Button* button = NoAdsButton.Get()) {
    _buttons[2] = button->OnClick.Subscribe([] {
      if (NoAdsManager* offer = NoAdsManager::Instance()) offer->Open();
    });
  }
  if (engine::Button* button = RestoreIAPButton.Get()) {
    _buttons[3] = button->OnClick.Subscribe([] {
      engine::Log::Info("TEST : RestoreIAPButtonCallback");
      if (IAPManager* store = IAPManager::Instance()) {
        store->RestorePurchases([](bool succes) {
          engine::Log::Info(std::string("Restore : ") + (succes ? "True" : "False"));
        });
      }
    });
  }
  if (IAPManager* store = IAPManager::Instance()) {
    // Kept so that OnDestroyed unsubscribes from this same manager, which survives scene loads and
    // would otherwise hold on to the handlers.
    _store = store;
    _succeeded = store->OnPurchaseSucceedEvent().Subscribe([](IAPItem* item) {
      // The item is null when the name bought is not in the catalogue; the line then ends after
      // "bought".
      engine::Log::Info("TEST : bought " + (item ? item->ItemName : std::string()));
    });
    _failed = store->OnPurchaseFailedEvent().Subscribe([](IAPItem* item) {
      engine::Log::Info("TEST : NOT bought " + (item ? item->ItemName : std::string()));
    });
  }
}

void IAPExemple::OnDestroyed() {
  // Same order as the slots filled in OnFirstFrame: non-consumable 0, consumable 1, no-ads 2,
  // restore 3. Another order would pair a button with another's id.
  engine::Button* buttons[] = {NonConsumableButton.Get(), ConsumableButton.Get(), NoAdsButton.Get(),
                               RestoreIAPButton.Get()};
  for (std::size_t i = 0; i < 4; ++i) {
    if (buttons[i]) buttons[i]->OnClick.Unsubscribe(_buttons[i]);
  }
  if (IAPManager* store = _store.Get()) {
    store->OnPurchaseSucceedEvent().Unsubscribe(_succeeded);
    store->OnPurchaseFailedEvent().Unsubscribe(_failed);
  }
}
