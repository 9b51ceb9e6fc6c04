// The main menu's own way into the no-ads offer (the menu's no-ads button stays hidden): a badge
// that opens the pop-up, and hides for good once ads are removed ("bg_no_ads" is 1), in this run
// and every later one.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

class NoAdsBadge : public engine::Component {
 public:
  engine::Ref<engine::Button> Button;  // on the object this hides

 protected:
  void OnCreate() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  void Refresh();
  engine::SubscriptionId _click = 0;
};
