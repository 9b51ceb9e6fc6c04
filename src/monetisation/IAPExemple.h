// The testers' purchase panel (development builds only): four buttons that buy the two test
// products, open the no-ads offer and restore purchases, each logging what it did and what the
// store answered.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class IAPManager;
class IAPItem;

class IAPExemple : public engine::Component {
 public:
  engine::Ref<engine::Button> NonConsumableButton;
  engine::Ref<engine::Button> ConsumableButton;
  engine::Ref<engine::Button> NoAdsButton;
  engine::Ref<engine::Button> RestoreIAPButton;

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  engine::SubscriptionId _buttons[4] = {};
  engine::Ref<IAPManager> _store;
  engine::SubscriptionId _succeeded = 0;
  engine::SubscriptionId _failed = 0;
};
