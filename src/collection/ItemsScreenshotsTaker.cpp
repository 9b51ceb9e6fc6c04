/*
 * Collects the item models under one parent and has each one captured alone, by switching objects
 * on and off around the captures.
 */
#include "collection/ItemsScreenshotsTaker.h"

#include "collection/CaptureScreenshot.h"
#include "engine/log/Log.h"

void ItemsScreenshotsTaker::SetupItems() {
  items.clear();
  engine::SceneObject* parent = itemsParent.Get();
  if (parent && parent->ActiveInHierarchy()) {
    for (engine::SceneObject* child : parent->Children()) {
      if (!child->ActiveInHierarchy()) continue;
      child->SetLayer(Object().Layer());  // the item's own object, not its parts
      items.emplace_back(child);
    }
  }
  ShowAll(true);
}

bool ItemsScreenshotsTaker::TakeScreenshots() {
  SetupItems();
  // Checked after SetupItems, so the items are found and shown even when no picture can be taken.
  TriggerCapture* capture = triggerCapture.Get();
  if (!capture) {
    engine::Log::Error("ItemsScreenshotsTaker: no TriggerCapture to take the pictures with");
    return false;
  }
  ShowAll(false);
  const CaptureScreenshot::SharedTarget shared;
  bool taken = true;
  for (std::size_t i = 0; i < items.size() && taken; ++i) {
    engine::SceneObject* item = items[i].Get();
    // An item that is gone is passed over without failing the run, but its number stays used up in
    // the progress reports.
    if (!item) continue;
    item->SetActive(true);
    taken = capture->TakeNewScreenshot(item->Name());
    item->SetActive(false);
    if (taken && onCaptured) onCaptured(item->Name(), capture->LastFile(), i + 1, items.size());
  }
  ShowAll(true);
  return taken;
}

void ItemsScreenshotsTaker::ShowAll(bool shown) {
  for (const engine::Ref<engine::SceneObject>& item : items) {
    if (item) item->SetActive(shown);
  }
}
