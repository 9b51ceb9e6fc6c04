/*
 * Answers purchases and restores at once with success, looks products up by name and fades the
 * spinner. Both BuyItem forms meet in the one that takes a name, which runs the callback before it
 * raises the success event, all inside the call.
 */
#include "monetisation/IAPManager.h"

#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/tween/UiTweens.h"

void IAPManager::OnCreate() {
  if (engine::GroupAlpha* spinner = _spinnerCanvas.Get()) {
    spinner->alpha = 0.f;
    spinner->Object().SetActive(false);
  }
  IAPManager* first = Instance();
  if (first && first != this) {
    if (engine::Environment::InsideEditor())
      engine::Log::Error("IAPManager :  a second instance is being created.");
    // The return matters: going on would keep the duplicate across scene loads as well.
    engine::Destroy(Object());
    return;
  }
  engine::Host::Current().Scenes().KeepAcrossLoads(Object());
}

void IAPManager::OnFirstFrame() {
  _onIAPInitialized.Notify(true);
}

void IAPManager::BuyItem(const IAPItem& item, PurchaseCallback callback) {
  BuyItem(item.ItemName, std::move(callback));
}

void IAPManager::BuyItem(const std::string& itemName, PurchaseCallback callback) {
  if (callback) callback(true);
  _onPurchaseSucceedEvent.Notify(GetItem(itemName));
}

void IAPManager::RestorePurchases(RestoreCallback callback) {
  if (callback) callback(true);
}

IAPItem* IAPManager::GetItem(std::string_view itemName) const {
  // The temporary shared pointer goes at once, but _items still owns the product; the raw pointer
  // is good only while the product stays owned.
  return GetSharedItem(itemName).get();
}

std::shared_ptr<IAPItem> IAPManager::GetSharedItem(std::string_view itemName) const {
  for (const std::shared_ptr<IAPItem>& item : _items) {
    if (item && item->ItemName == itemName) return item;
  }
  return nullptr;
}

void IAPManager::ShowSpinner() {
  engine::GroupAlpha* spinner = _spinnerCanvas.Get();
  if (!spinner) return;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  // A fade-out left running would pull alpha back to 0 and switch the object off at its end, so it
  // is killed before the object is activated.
  tweens.Kill(*spinner);
  spinner->Object().SetActive(true);
  engine::FadeGroupAlpha(tweens, *spinner, 1.f, _fadeDuration).SetUnscaled();
}

void IAPManager::HideSpinner() {
  engine::GroupAlpha* spinner = _spinnerCanvas.Get();
  if (!spinner) return;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  tweens.Kill(*spinner);
  // The completion holds a Ref, since the spinner may be destroyed during the fade.
  engine::FadeGroupAlpha(tweens, *spinner, 0.f, _fadeDuration)
      .SetUnscaled()
      .OnComplete([ref = engine::Ref<engine::GroupAlpha>(*spinner)] {
        if (ref) ref->Object().SetActive(false);
      });
}
