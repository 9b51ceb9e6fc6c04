// Photographs every item model placed under one parent, one at a time, through a TriggerCapture:
//
//   SetupItems       the active direct children of itemsParent become the items (deeper ones and
//                    inactive ones are not), each moved to this tool's layer, all shown
//   TakeScreenshots  all hidden; each in turn shown, captured under its object's name, hidden;
//                    all shown again. Synchronous; stops at the first capture that fails.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "collection/TriggerCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ItemsScreenshotsTaker : public engine::Component {
 public:
  engine::Ref<TriggerCapture> triggerCapture;
  engine::Ref<engine::SceneObject> itemsParent;
  std::vector<engine::Ref<engine::SceneObject>> items;  // found by SetupItems

  // After each capture written: the item's name, the file, its number (from 1) and the count.
  std::function<void(const std::string&, const std::filesystem::path&, std::size_t, std::size_t)>
      onCaptured;

  void SetupItems();
  // True when every item was captured.
  bool TakeScreenshots();

 private:
  void ShowAll(bool shown);
};
