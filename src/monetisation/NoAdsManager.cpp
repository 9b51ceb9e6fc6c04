/*
 * Runs the no-ads pop-up from tap to saved key. A tap on an offer goes through Buy to the purchase
 * manager, whose answer comes back to NoAdsCallBack or PremiumNoAdsCallBack; these close the
 * pop-up and, on success, write the keys that UpdateView reads at the next opening. The _open flag
 * and the canvas's interactable flag gate the taps. The event handlers capture this, so
 * OnDestroyed has to take back their subscriptions.
 */
#include "monetisation/NoAdsManager.h"

#include "engine/host/Host.h"
#include "engine/tween/UiTweens.h"
#include "monetisation/IAPManager.h"

namespace {

// Sends nothing when no scene is active or when the active one has build index 0.
void SendDesignOutsideEntry(const char* event) {
  engine::Host& host = engine::Host::Current();
  const engine::Scene* active = host.Scenes().Active();
  if (active && active->BuildIndex() != 0) host.Services().Analytics().Design(event, 1.f);
}

}  // namespace

void NoAdsManager::OnCreate() {
  if (engine::Button* button = _noAdsButton.Get())
    _buttonSubscriptions[0] =
        button->OnClick.Subscribe([this] { Buy(_noAdsItem, &NoAdsManager::NoAdsCallBack); });
  if (engine::Button* button = _premiumNoAdsButton.Get())
    _buttonSubscriptions[1] = button->OnClick.Subscribe(
        [this] { Buy(_noAdsPremiumItem, &NoAdsManager::PremiumNoAdsCallBack); });
  if (engine::Button* button = _backgroundButton.Get())
    _buttonSubscriptions[2] = button->OnClick.Subscribe([this] { Close(); });
  if (engine::GroupAlpha* canvas = _canvas.Get()) {
    canvas->alpha = 0.f;
    canvas->Object().SetActive(false);
  }
  UpdateView();
}

void NoAdsManager::OnFirstFrame() {
  if (IAPManager* store = IAPManager::Instance()) {
    // The products of the manager that lives on: a copy made with this scene is going away.
    if (_noAdsItem) {
      // A product the manager does not know is left as it was set on this component.
      if (auto item = store->GetSharedItem(_noAdsItem->ItemName)) _noAdsItem = item;
    }
    if (_noAdsPremiumItem) {
      if (auto item = store->GetSharedItem(_noAdsPremiumItem->ItemName)) _noAdsPremiumItem = item;
    }
    _store = store;
    _storeSubscription =
        store->OnIAPInitialized().Subscribe([this](bool succes) { UpdatePrices(succes); });
  }
  // The manager may have raised its event before this subscription existed, so the prices are
  // filled in once now; a later event fills them in again.
  UpdatePrices(true);
}

void NoAdsManager::OnDestroyed() {
  engine::Button* buttons[] = {_noAdsButton.Get(), _premiumNoAdsButton.Get(),
                               _backgroundButton.Get()};
  // The ids are matched by position: standard 0, premium 1, background 2, as OnCreate filled them.
  for (std::size_t i = 0; i < 3; ++i) {
    if (buttons[i]) buttons[i]->OnClick.Unsubscribe(_buttonSubscriptions[i]);
  }
  // The purchase manager outlives this scene.
  if (IAPManager* store = _store.Get()) store->OnIAPInitialized().Unsubscribe(_storeSubscription);
}

void NoAdsManager::UpdateView() {
  engine::LayoutRectangle* standard = _noAds.Get();
  engine::LayoutRectangle* premium = _premiumNoAds.Get();
  if (_usePremiumOffer) {
    // A key never written reads as 0, which leaves both panels as placed. Nothing here shows a
    // hidden panel again, which fits a key that only ever goes to 1.
    if (engine::Host::Current().Store().GetInt(kNoAdsKey, 0) >= 1) {
      if (standard) standard->Object().SetActive(false);
      if (premium) premium->anchoredPosition.x = 0.f;
    }
  } else {
    if (premium) premium->Object().SetActive(false);
    if (standard) standard->anchoredPosition.x = 0.f;
  }
}

void NoAdsManager::UpdatePrices(bool succes) {
  // A failed initialisation leaves the labels and _initialized as they were.
  if (!succes) return;
  _initialized = true;
  if (engine::Label* label = _noAdsPriceLabel.Get(); label && _noAdsItem)
    label->text = _noAdsItem->LocalizedPrice();
  if (!_usePremiumOffer) return;
  if (engine::Label* label = _noAdsPremiumPriceLabel.Get(); label && _noAdsPremiumItem)
    label->text = _noAdsPremiumItem->LocalizedPrice();
}

void NoAdsManager::Buy(const std::shared_ptr<IAPItem>& item, void (NoAdsManager::*callback)(bool)) {
  IAPManager* store = IAPManager::Instance();
  // Close clears _open, so a tap that arrives during the fade-out buys nothing.
  if (!store || !item || !_open) return;
  // The pop-up is gone as far as taps go from here, before the store can answer.
  if (engine::GroupAlpha* canvas = _canvas.Get()) canvas->interactable = false;
  // The answer can come inside this call, as it does with the base manager. Should it come after
  // the pop-up is destroyed, the Ref is empty and the answer is dropped. The member pointer calls
  // virtually, so an override of either callback is reached.
  store->BuyItem(*item, [ref = engine::Ref<NoAdsManager>(*this), callback](bool status) {
    if (NoAdsManager* self = ref.Get()) (self->*callback)(status);
  });
}

void NoAdsManager::NoAdsCallBack(bool status) {
  engine::Log::Info(std::string("NoAdsManager : NoAdsCallBack ") + (status ? "True" : "False"));
  Close();
  if (!status) return;
  engine::Host::Current().Store().SetInt(kNoAdsKey, 1);
  SendDesignOutsideEntry("NoAds:Standard");
}

void NoAdsManager::PremiumNoAdsCallBack(bool status) {
  engine::Log::Info(std::string("NoAdsManager : PremiumNoAdsCallBack ") +
                    (status ? "True" : "False"));
  Close();
  if (!status) return;
  SendDesignOutsideEntry("NoAds:Premium");
  engine::PersistentStore& store = engine::Host::Current().Store();
  // Both keys are needed: NoAdsBadge and UpdateView look only at kNoAdsKey, so with the premium
  // key alone the badge would stay visible.
  store.SetInt(kNoAdsKey, 1);
  store.SetInt(kNoAdsPremiumKey, 1);
}

void NoAdsManager::Open() {
  engine::GroupAlpha* canvas = _canvas.Get();
  if (canvas) {
    engine::Tweens& tweens = engine::Host::Current().Tweens();
    // When reopened during a fade-out, the old fade would otherwise end by switching the object
    // off under the open pop-up.
    tweens.Kill(*canvas);
    canvas->Object().SetActive(true);
    canvas->alpha = 0.f;
    canvas->interactable = true;
    engine::FadeGroupAlpha(tweens, *canvas, 1.f, _tweenDuration);
  }
  _open = true;
  // Laid out at each opening, since a purchase may have changed the key since the last one.
  UpdateView();
}

void NoAdsManager::Close() {
  _open = false;
  engine::GroupAlpha* canvas = _canvas.Get();
  if (!canvas) return;
  canvas->interactable = false;
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  tweens.Kill(*canvas);
  engine::FadeGroupAlpha(tweens, *canvas, 0.f, _tweenDuration)
      .OnComplete([ref = engine::Ref<engine::GroupAlpha>(*canvas)] {
        if (ref) ref->Object().SetActive(false);
      });
}
