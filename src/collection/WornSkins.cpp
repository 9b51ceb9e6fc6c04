/*
 * Matches slots to items by type: Wear serves both the first frame and the selection event, which
 * carries only a type, so the item is looked up anew each time.
 */
#include "collection/WornSkins.h"

#include "collection/InventoryManager.h"

void WornSkins::OnFirstFrame() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return;
  for (const Slot& slot : slots)
    Wear(slot.itemType);
  m_Subscription = inventory->OnSelectionChanged.Subscribe(
      [self = engine::Ref<WornSkins>(*this)](const std::string& itemType) {
        if (self) self->Wear(itemType);
      });
}

void WornSkins::OnDestroyed() {
  if (InventoryManager* inventory = InventoryManager::Instance(); inventory && m_Subscription) {
    inventory->OnSelectionChanged.Unsubscribe(m_Subscription);
  }
}

void WornSkins::Wear(const std::string& itemType) {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return;
  for (const Slot& slot : slots) {
    // Several slots may share a type and all are served; with no selected item, `wear` is not
    // called.
    if (slot.itemType != itemType || !slot.wear) continue;
    if (const auto item = inventory->GetSelectedItem(itemType)) slot.wear(*item);
  }
}
