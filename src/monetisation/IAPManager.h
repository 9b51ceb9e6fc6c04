// The game's one entry point to the platform store: the catalogue of products, buying one,
// restoring earlier purchases and a blocking spinner. This base is the unconnected facade: every
// purchase and restore succeeds at once and nothing is recorded (DesktopStore records them).
//
//   BuyItem(name, callback)   callback(true), then OnPurchaseSucceedEvent(the product, or null
//                             when the name is not in the catalogue); ownership unchanged
//   RestorePurchases(cb)      cb(true)
//   ShowSpinner/HideSpinner   fade over 0.22 s of unscaled time (also while the game is paused)
//
// One manager lives for the whole run (it survives scene loads); a later copy destroys itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/GroupAlpha.h"
#include "monetisation/IAPCatalogue.h"
#include "monetisation/IAPItem.h"

class IAPManager : public MonoSingleton<IAPManager> {
 public:
  using PurchaseCallback = std::function<void(bool succes)>;
  using RestoreCallback = std::function<void(bool succes)>;
  // Raised with the product bought (null when the name named none).
  using IAPPurchasedEvent = engine::Event<IAPItem*>;
  using IAPInitEvent = engine::Event<bool>;

  // A purchase or a restore and how it ended, for the trace and tools that watch the whole run.
  struct PurchaseOperation {
    std::string_view product;
    std::string_view op;  // "buy" or "restore"
    bool success;
  };
  static engine::Event<const PurchaseOperation&>& OnAnyPurchase() {
    static engine::Event<const PurchaseOperation&> event;
    return event;
  }

  static constexpr float _fadeDuration = 0.22f;

  IAPItems _items;
  engine::Ref<engine::GroupAlpha> _spinnerCanvas;

  virtual void BuyItem(const IAPItem& item, PurchaseCallback callback = {});
  virtual void BuyItem(const std::string& itemName, PurchaseCallback callback = {});
  virtual void RestorePurchases(RestoreCallback callback);

  // The first product whose ItemName is exactly `itemName`, else null.
  IAPItem* GetItem(std::string_view itemName) const;
  std::shared_ptr<IAPItem> GetSharedItem(std::string_view itemName) const;
  void InitializePurchasing() {}
  bool IsInitialized() const { return false; }

  IAPInitEvent& OnIAPInitialized() { return _onIAPInitialized; }
  IAPPurchasedEvent& OnPurchaseSucceedEvent() { return _onPurchaseSucceedEvent; }
  IAPPurchasedEvent& OnPurchaseFailedEvent() { return _onPurchaseFailedEvent; }

  void ShowSpinner();
  void HideSpinner();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

  bool _onPurchase = false;
  PurchaseCallback _purchaseCallback;

 private:
  IAPInitEvent _onIAPInitialized;
  IAPPurchasedEvent _onPurchaseSucceedEvent;
  IAPPurchasedEvent _onPurchaseFailedEvent;
};
