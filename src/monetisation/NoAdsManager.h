// The pop-up that sells the removal of ads: a standard offer and, optionally, a premium one, each
// bought through the purchase manager. It closes after any purchase attempt or a tap on its
// background.
//
//   event                   effect
//   Open                    fades in over 0.35 s (scaled time); the panels are laid out again
//   background tap          Close: fades out, the object goes inactive once it is out
//   standard buy -> true    closes; "bg_no_ads" = 1; "NoAds:Standard" (not in the entry scene)
//   premium buy -> true     closes; "NoAds:Premium" (not in the entry scene); "bg_no_ads" = 1 and
//                           "bg_no_ads_premium" = 1
//   buy -> false            closes; no key changes
//
// Layout: premium on and ads already removed: only the premium panel, centred; premium off: only
// the standard panel, centred; else both where the scene put them. The buttons stop taking taps
// the moment it starts to close, so one tap is one purchase.
#pragma once

#include <memory>

#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "monetisation/IAPItem.h"

class IAPManager;

class NoAdsManager : public MonoSingleton<NoAdsManager> {
 public:
  // 1: the player bought the removal of ads (only ever set to 1).
  static constexpr const char* kNoAdsKey = "bg_no_ads";
  // 1: the premium offer was bought.
  static constexpr const char* kNoAdsPremiumKey = "bg_no_ads_premium";

  // The pop-up, on a child of this component's object: inactive while closed.
  engine::Ref<engine::GroupAlpha> _canvas;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::LayoutRectangle> _noAds;
  engine::Ref<engine::Button> _noAdsButton;
  std::shared_ptr<IAPItem> _noAdsItem;
  engine::Ref<engine::Label> _noAdsPriceLabel;
  engine::Ref<engine::LayoutRectangle> _premiumNoAds;
  engine::Ref<engine::Button> _premiumNoAdsButton;
  std::shared_ptr<IAPItem> _noAdsPremiumItem;
  engine::Ref<engine::Label> _noAdsPremiumPriceLabel;
  bool _usePremiumOffer = true;
  engine::Event<> _noAdsEvent;  // not raised: for a future offer screen
  float _tweenDuration = 0.35f;

  void Open();
  void Close();
  bool UsePremiumOffer() const { return _usePremiumOffer; }
  bool Initialized() const { return _initialized; }
  bool IsOpen() const { return _open; }

  virtual void NoAdsCallBack(bool status);
  virtual void PremiumNoAdsCallBack(bool status);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void UpdateView();
  void UpdatePrices(bool succes);
  void Buy(const std::shared_ptr<IAPItem>& item, void (NoAdsManager::*callback)(bool));

  bool _initialized = false;
  bool _open = false;
  engine::SubscriptionId _buttonSubscriptions[3] = {};
  engine::Ref<IAPManager> _store;  // whose OnIAPInitialized the prices follow
  engine::SubscriptionId _storeSubscription = 0;
};
