/*
 * Stacks rows by keeping a running offset that grows by each row's height, so rows appear in the
 * order they are added.
 */
#include "debug/DebugPanelCategoryContent.h"

#include "debug/DebugPanelField.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRectangle.h"

void DebugPanelCategoryContent::AddField(DebugPanelField& field) {
  // Without a content object the rows hang from the page itself.
  engine::SceneObject* parent = content.Get();
  if (!parent) parent = &Object();
  engine::SceneObject& row = field.Object();
  row.SetParent(parent, false);
  row.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
  row.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  if (auto* rect = row.GetComponent<engine::LayoutRectangle>()) {
    // Hung from the top edge, full width, below the previous row.
    rect->anchorMin = {0.f, 1.f};
    rect->anchorMax = {1.f, 1.f};
    rect->pivot = {0.5f, 1.f};
    // Negative y is downwards: rows 30 and 20 high land at 0 and -30, and the next at -50.
    rect->anchoredPosition = {0.f, -m_NextTop};
    m_NextTop += rect->size.y;
  }
}

void DebugPanelCategoryContent::Show(bool show) {
  Object().SetActive(show);
}
