/*
 * Builds the panel on the first frame and afterwards only shows or hides it. OnFirstFrame
 * registers a row template per value type, finds the variables object through the scene's leveling
 * manager, and passes each declared field to AddField, which makes the category's tab and page on
 * first need and lets CreateRow add the row. Tabs are placed at their own width as they are made,
 * so FitTabs has to run after the last field. Each early return leaves the panel without rows.
 */
#include "debug/LevelVariablesDebugPanel.h"

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SceneExtensions.h"
#include "debug/DebugPanelField.h"
#include "engine/host/Environment.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutRectangle.h"
#include "levels/IHasLevelingVars.h"
#include "utils/TransformExtensions.h"

bool LevelVariablesDebugPanel::IsOpened() const {
  // The background alone decides; without one the panel counts as closed.
  const engine::Image* b = background.Get();
  return b && b->Enabled();
}

void LevelVariablesDebugPanel::TogglePanel() {
  // Background and content each flip from their own state, so they must start in agreement to open
  // and close together.
  if (engine::Image* b = background.Get()) b->SetEnabled(!b->Enabled());
  if (engine::SceneObject* content = panelContent.Get()) {
    content->SetActive(!content->ActiveInHierarchy());
  }
}

DebugPanelCategoryContent* LevelVariablesDebugPanel::Page(const std::string& category) const {
  const auto it = _categoryContents.find(category);
  return it == _categoryContents.end() ? nullptr : it->second.Get();
}

void LevelVariablesDebugPanel::OnFirstFrame() {
  // Only the button depends on the build; the rows below are made in either case.
  if (engine::Environment::DevelopmentBuild()) {
    if (engine::Button* button = togglePanelButton.Get()) {
      // The handler keeps a Ref and tests it, so a click that comes after the panel is gone does
      // nothing.
      button->OnClick.Subscribe([self = engine::Ref<LevelVariablesDebugPanel>(this)] {
        if (self) self->TogglePanel();
      });
    }
  }

  _fields.clear();
  _categoryContents.clear();
  _fieldTemplatesByType.clear();
  RegisterTemplate(typeid(int), intFieldTemplate);
  RegisterTemplate(typeid(float), floatFieldTemplate);
  RegisterTemplate(typeid(bool), boolFieldTemplate);
  RegisterTemplate(typeid(EnumAccessor), enumFieldTemplate);  // every enumeration
  RegisterTemplate(typeid(glm::vec2), vector2FieldTemplate);
  RegisterTemplate(typeid(glm::vec3), vector3FieldTemplate);
  ClearCategories();

  const engine::Scene* scene = engine::Host::Current().Scenes().Active();
  ILevelingManager* manager =
      scene ? SceneExtensions::FindInScene<ILevelingManager>(*scene) : nullptr;
  if (!manager) {
    engine::Log::Warning("No leveling manager found, debug panel will not display anything");
    return;
  }
  _levelingManager = manager;
  // The variables sit behind a second interface that a manager may or may not implement, hence the
  // cast at run time.
  const auto* holder = dynamic_cast<const IHasLevelingVars*>(manager);
  if (!holder) {
    engine::Log::Warning("Cannot find LevelingVars property on leveling manager");
    return;
  }
  _levelingVars = holder->LevelingVarsObject();
  if (!_levelingVars) {
    engine::Log::Warning(
        "The leveling manager has no LevelingVars, debug panel will not display "
        "anything");
    return;
  }

  // The rows are made with the body active, so that each gets its creation callbacks (its
  // links to its widgets) as it is copied, before it is filled; the body is put back after.
  engine::SceneObject* body = panelContent.Get();
  // The body's own flag is remembered, since that is what SetActive restores at the end.
  const bool bodyWasActive = body && body->ActiveSelf();
  if (body) body->SetActive(true);
  LevelingFields declared;
  _levelingVars->DeclareFields(declared);
  for (const LevelingField& field : declared.All()) {
    engine::Log::Info("Found field to debug: " + field.Name + " (Type: " + field.TypeName +
                      ") - Category: " + field.Attribute.Category() +
                      " - Display Name: " + field.Attribute.DisplayName());
    AddField(field);
  }
  FitTabs();
  // The first tab starts selected, so an opened panel shows a page.
  if (!m_Tabs.empty() && m_Tabs.front() && m_Tabs.front()->toggle) {
    engine::Toggle& first = *m_Tabs.front()->toggle;
    if (!first.isOn) first.SetIsOn(true);
  }
  if (body) body->SetActive(bodyWasActive);
}

void LevelVariablesDebugPanel::FitTabs() {
  const auto* container =
      tabContainer ? tabContainer->GetComponent<engine::LayoutRectangle>() : nullptr;
  // Tabs that fit keep the width of their template.
  if (!container || m_Tabs.empty() || m_NextTabLeft <= container->LocalSize().x) return;
  // More tabs than fit at their own width: they share the row evenly.
  const float width = container->LocalSize().x / static_cast<float>(m_Tabs.size());
  float left = 0.f;
  for (const auto& tab : m_Tabs) {
    auto* rect = tab ? tab->Object().GetComponent<engine::LayoutRectangle>() : nullptr;
    if (!rect) continue;
    rect->size.x = width;
    rect->anchoredPosition.x = left;
    left += width;
  }
}

void LevelVariablesDebugPanel::RegisterTemplate(std::type_index type,
                                                const Template& fieldTemplate) {
  for (const auto& registered : _fieldTemplatesByType) {
    if (registered.first == type) return;  // the first registration stays
  }
  _fieldTemplatesByType.emplace_back(type, fieldTemplate);
}

void LevelVariablesDebugPanel::ClearCategories() {
  if (engine::SceneObject* container = tabContainer.Get()) {
    TransformExtensions::ClearChildren(container->GetTransform());
  }
  for (auto& [category, page] : _categoryContents) {
    if (page) engine::Destroy(page->Object());
  }
  _categoryContents.clear();
  _fields.clear();
  m_Tabs.clear();
  // The offset returns to zero together with the tabs, or the next first tab would start where the
  // old row ended.
  m_NextTabLeft = 0.f;
}

void LevelVariablesDebugPanel::AddField(const LevelingField& field) {
  const std::string& category = field.Attribute.Category();
  // A key in _fields marks the category as already made. It is entered before any row exists, so a
  // category whose rows are all refused still gets one tab and one page, not a new pair per field.
  if (!_fields.contains(category)) {
    _fields[category];
    DebugPanelCategoryTab* tab = nullptr;
    if (categoryTabTemplate && tabContainer) {
      engine::SceneObject& made = categoryTabTemplate->Instantiate(tabContainer.Get());
      tab = made.GetComponent<DebugPanelCategoryTab>();
      if (auto* rect = made.GetComponent<engine::LayoutRectangle>()) {
        // Anchor and pivot at the left middle make anchoredPosition.x the distance from the
        // container's left edge to the tab's: tabs 160 wide go to 0, 160 and 320.
        rect->anchorMin = rect->anchorMax = {0.f, 0.5f};
        rect->pivot = {0.f, 0.5f};
        rect->anchoredPosition = {m_NextTabLeft, 0.f};
        m_NextTabLeft += rect->size.x;
      }
    }
    if (tab) {
      tab->SetName(category);
      tab->SetGroup(categoryGroup.Get());
      m_Tabs.emplace_back(tab);
    }
    // The page does not depend on the tab: without a tab template the rows are still made.
    if (!_categoryContents.contains(category) && categoryContentTemplate) {
      engine::SceneObject& made = categoryContentTemplate->Instantiate(panelContent.Get());
      if (auto* page = made.GetComponent<DebugPanelCategoryContent>()) {
        _categoryContents[category] = page;
        if (tab) tab->SetContent(page);
      }
    }
  }
  DebugPanelCategoryContent* page = Page(category);
  // Only fields that got a row are recorded, so Fields() can hold an empty list for a category.
  if (page && CreateRow(field, *page)) _fields[category].push_back(field);
}

bool LevelVariablesDebugPanel::CreateRow(const LevelingField& field,
                                         DebugPanelCategoryContent& page) {
  const Template* rowTemplate = nullptr;
  for (const auto& [type, registered] : _fieldTemplatesByType) {
    // Types must match exactly; a double field does not fall back to the float row.
    if (type == field.Type) {
      rowTemplate = &registered;
      break;
    }
  }
  // Covers both a type that was never registered and one registered with an empty template.
  if (!rowTemplate || !*rowTemplate) {
    engine::Log::Warning("Field type " + field.TypeName +
                         " is not handled by LevelVariablesDebugPanel");
    return false;
  }
  engine::SceneObject& row = (*rowTemplate)->Instantiate(page.content.Get());
  if (auto* editor = row.GetComponent<DebugPanelField>()) {
    // The editor is given the shared variables object itself, so its edits reach the level; it is
    // filled before the page learns of it.
    editor->InitFromField(field, _levelingVars);
    page.AddField(*editor);
  }
  // A row whose template carries no DebugPanelField still counts as made, though nothing fills it.
  return true;
}
