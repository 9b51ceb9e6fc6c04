#include "monetisation/NoAdsBadge.h"

#include "engine/host/Host.h"
#include "monetisation/NoAdsManager.h"

void NoAdsBadge::OnCreate() {
  if (engine::Button* button = Button.Get()) {
    _click = button->OnClick.Subscribe([] {
      if (NoAdsManager* offer = NoAdsManager::Instance()) offer->Open();
    });
  }
  Refresh();
}

// After the frame's callbacks, so that the purchase made this frame hides it before it is drawn.
void NoAdsBadge::OnAfterFrame() {
  Refresh();
}

void NoAdsBadge::Refresh() {
  engine::Button* button = Button.Get();
  if (!button) return;
  const bool bought = engine::Host::Current().Store().GetInt(NoAdsManager::kNoAdsKey, 0) == 1;
  if (button->Object().ActiveSelf() == bought) button->Object().SetActive(!bought);
}

void NoAdsBadge::OnDestroyed() {
  if (engine::Button* button = Button.Get()) button->OnClick.Unsubscribe(_click);
}
