/*
 * Ties a toggle to a page: SetContent matches the page to the toggle once, and the subscription
 * made on creation carries every later change.
 */
#include "debug/DebugPanelCategoryTab.h"

void DebugPanelCategoryTab::SetName(const std::string& name) {
  if (categoryName) categoryName->text = name;
}

void DebugPanelCategoryTab::SetGroup(engine::ToggleGroup* group) {
  if (toggle) toggle->group = group;
}

void DebugPanelCategoryTab::SetContent(DebugPanelCategoryContent* content) {
  _content = content;
  if (content && toggle) content->Show(toggle->isOn);
}

void DebugPanelCategoryTab::OnCreate() {
  if (!toggle) return;
  // The page is looked up at each change, so SetContent may come later.
  toggle->OnValueChanged.Subscribe([self = engine::Ref<DebugPanelCategoryTab>(this)](bool on) {
    if (!self) return;
    if (DebugPanelCategoryContent* page = self->_content.Get()) page->Show(on);
  });
}
