// Puts the worn item of each item type on whatever shows it in the level (the rescuer's hands,
// the person's shirt): once before the first frame, and again whenever the inventory's selection
// of that type changes (a purchase in the shop shows on the hands behind it at once).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collection/ItemObject.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

class WornSkins : public engine::Component {
 public:
  struct Slot {
    std::string itemType;
    std::function<void(const ItemObject&)> wear;
  };
  std::vector<Slot> slots;

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Wear(const std::string& itemType);
  engine::SubscriptionId m_Subscription = 0;
};
