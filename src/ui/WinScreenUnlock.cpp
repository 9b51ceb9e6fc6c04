#include "ui/WinScreenUnlock.h"

#include <cmath>

#include "collection/InventoryManager.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "monetisation/AdsManagerBase.h"
#include "ui/CustomizableSuccesView.h"

namespace {

constexpr const char* kCurrentKey = "CurrentWinscreenObject";
constexpr const char* kTastingKey = "tasting_skin";
constexpr const char* kBeforeTastingKey = "skin_before_tasting";
constexpr const char* kAllowTasteKey = "allow_taste";
constexpr const char* kCannonModeKey = "cannon_mode";
// A ratio up to this is still on offer: ten additions of 0.1 in single precision land a hair
// above 1, and that item must still be offered once full.
constexpr float kOfferedUpTo = 1.00001f;
// Past this a video has carried the gauge over the top: the item is unlocked.
constexpr float kUnlockedPast = 1.0001f;
constexpr float kFillSeconds = 0.8f;
constexpr float kVideoFillSeconds = 0.7f;

void SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->text = text;
}

int TastedIndex() {
  return engine::Store().GetInt(kTastingKey, -1);
}

}  // namespace

std::string WinScreenUnlock::RatioKey(int index) {
  return "WinscreenObjectRatio_" + std::to_string(index);
}

std::string WinScreenUnlock::Percent(float ratio) {
  if (ratio >= 1.f) return "100%";
  // Three wins of 0.1 make 0.3 less a rounding hair; a player who saw 30% must not read 29%.
  const int whole = static_cast<int>(std::floor(ratio * 100.f + 1e-3f));
  return std::to_string(whole) + "%";
}

int WinScreenUnlock::GetNextObjectIndex() const {
  const InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return -1;
  const auto& items = inventory->winscreenUnlockableObjects;
  const int count = static_cast<int>(items.size());
  // The last item of the list is never offered.
  for (int i = engine::Store().GetInt(kCurrentKey, 0); i < count - 1; ++i) {
    if (i < 0 || !items[static_cast<std::size_t>(i)]) continue;
    if (inventory->ItemIsUnlocked(*items[static_cast<std::size_t>(i)])) continue;
    if (engine::Store().GetFloat(RatioKey(i), 0.f) <= kOfferedUpTo) return i;
  }
  return -1;
}

void WinScreenUnlock::Setup() {
  engine::PersistentStore& store = engine::Store();
  SetActive(fx, false);
  SetActive(rvGroup, true);
  SetActive(continueGroup, false);
  if (engine::Label* enjoy = EnjoyThisSkinLabel.Get()) enjoy->Object().SetActive(false);
  _tasting = false;
  m_Continued = false;

  int idx = GetNextObjectIndex();
  if (store.GetInt(kCannonModeKey, 0) > 0) store.SetInt(kTastingKey, -1);
  if (TastedIndex() >= 0) {
    idx = TastedIndex();
    if (engine::Label* enjoy = EnjoyThisSkinLabel.Get()) enjoy->Object().SetActive(true);
  }
  const InventoryManager* inventory = InventoryManager::Instance();
  const int count = inventory ? static_cast<int>(inventory->winscreenUnlockableObjects.size()) : 0;
  if (idx >= count) store.SetInt(kTastingKey, -1);  // a taste of an item the list no longer has
  if (idx < 0 || idx >= count) {
    // Nothing to show: leave.
    if (auto* view = Object().GetComponentInParent<CustomizableSuccesView>())
      view->OnContinueButton();
    return;
  }

  _shownItemIndex = idx;
  _shownItem = inventory->winscreenUnlockableObjects[static_cast<std::size_t>(idx)];
  const float r = store.GetFloat(RatioKey(idx), 0.f) + static_cast<float>(fillIncrementPerLevel) / 100.f;
  store.SetFloat(RatioKey(idx), r);
  _currentUnlockRatio = r;

  for (auto* image : {&thumbnail_bg, &thumbnail_fill}) {
    if (engine::Image* i = image->Get(); i && _shownItem) {
      i->sprite = _shownItem->thumbnail;
    }
  }
  if (engine::Image* i = thumbnail_fill.Get(); i && _shownItem) i->color = _shownItem->thumbnailTint;
  if (r < 1.f) {
    TweenFills(0.f, r, kFillSeconds);
    SetText(jaugeText, Percent(r));
    SetText(buttonText, "+ " + std::to_string(fillIncrementPerRV) + "%");
  } else {
    TweenFills(0.f, 1.f, kFillSeconds);
    SetText(jaugeText, "100%");
    SetText(buttonText, "Unlock");
    if (TastedIndex() >= 0) {
      _tasting = true;
      SetText(buttonText, "Keep it");
    }
  }
}

void WinScreenUnlock::TweenFills(float from, float to, float seconds) {
  engine::Tweens& tweens = engine::Host::Current().Tweens();
  for (auto* image : {&jauge_fill, &thumbnail_fill}) {
    if (engine::Image* i = image->Get()) {
      tweens.Kill(*i);
      i->fillAmount = from;
      engine::ImageFillTo(tweens, *i, to, seconds);
    }
  }
}

float WinScreenUnlock::StoredRatio() const {
  return engine::Store().GetFloat(RatioKey(_shownItemIndex), 0.f);
}

void WinScreenUnlock::RV_ButtonClicked() {
  if (!Object().ActiveInHierarchy() || _shownItemIndex < 0) return;
  AdsManagerBase* ads = AdsManagerBase::Instance();
  if (!ads) return;
  const bool fills = StoredRatio() + static_cast<float>(fillIncrementPerRV) / 100.f >= 1.f;
  const char* placement = !fills ? kProgressionPlacement : _tasting ? kTastedPlacement
                                                                    : kUnlockPlacement;
  const engine::Ref<WinScreenUnlock> self(this);
  ads->ShowRV(
      [self](bool success) {
        if (self) self->HandleWinScreenUnlockReward(success);
      },
      placement);
}

void WinScreenUnlock::HandleWinScreenUnlockReward(bool success) {
  if (!success || !_shownItem) return;
  const bool fills = StoredRatio() + static_cast<float>(fillIncrementPerRV) / 100.f >= 1.f;
  engine::Host::Current().Services().Analytics().Design(
      std::string(fills ? "WinScreenUnlockReward:" : "WinScreenUnlockRewardProgression:") +
          _shownItem->label,
      1.f);
  GetReward_RVSeen();
}

void WinScreenUnlock::GetReward_RVSeen() {
  if (_shownItemIndex < 0) return;
  engine::PersistentStore& store = engine::Store();
  SetActive(rvGroup, false);
  SetActive(continueGroup, true);
  const float a = StoredRatio();
  const float e = a + static_cast<float>(fillIncrementPerRV) / 100.f;
  store.SetFloat(RatioKey(_shownItemIndex), e);
  TweenFills(a, e, kVideoFillSeconds);
  if (e <= kUnlockedPast) {
    SetText(jaugeText, Percent(e));
    return;
  }
  SetText(jaugeText, "100%");
  if (InventoryManager* inventory = InventoryManager::Instance(); inventory && _shownItem) {
    inventory->UnlockItem(*_shownItem);
    inventory->SelectItem(*_shownItem, false);
  }
  store.SetInt(kCurrentKey, _shownItemIndex + 1);
  SetActive(fx, true);
  store.SetInt(kTastingKey, -1);
}

void WinScreenUnlock::Continue() {
  if (m_Continued) return;
  // The scene change takes effect after this frame, so what follows still runs.
  SuccessView* view = SuccessView::Instance();
  if (view) view->OnContinueButton();
  // A continue the screen dropped (a second tap within a tenth of a second) leaves the panel as
  // it was, so that the next tap still counts.
  if (const auto* screen = dynamic_cast<const CustomizableSuccesView*>(view);
      screen && !screen->HasLeft())
    return;
  m_Continued = true;
  if (_currentUnlockRatio < 1.f || _shownItemIndex < 0) return;
  engine::PersistentStore& store = engine::Store();
  InventoryManager* inventory = InventoryManager::Instance();
  const bool tasteAllowed = store.GetInt(kAllowTasteKey, 0) == 0;
  // An item the video has just made the player's own is not lent again: lent, it would come back
  // as "Keep it" at the next win, and a player who always watches would see it for ever.
  const bool owned = inventory && _shownItem && inventory->ItemIsUnlocked(*_shownItem);
  if (owned && TastedIndex() == -1) {
    // Nothing to lend or give back.
  } else if (TastedIndex() == -1 && tasteAllowed && store.GetInt(kCannonModeKey, 0) == 0) {
    engine::Log::Info("Tasting skin :" + std::to_string(_shownItemIndex));
    store.SetInt(kTastingKey, _shownItemIndex);
    std::string before;
    if (inventory) {
      InventoryManager::Item worn = inventory->GetSelectedItem(kTasteItemType);
      if (!worn) worn = inventory->GetDefaultItem(kTasteItemType);
      if (worn) before = worn->label;
    }
    store.SetString(kBeforeTastingKey, before);
    if (inventory && _shownItem) inventory->SelectItem(*_shownItem, false);
  } else if (tasteAllowed) {
    if (inventory) {
      if (InventoryManager::Item before =
              inventory->GetItemByName(store.GetString(kBeforeTastingKey, "")))
        inventory->SelectItem(*before, false);
    }
    store.SetInt(kTastingKey, -1);
  }
  store.SetInt(kCurrentKey, _shownItemIndex + 1);
}
