// The development builds' editor of the level's leveling variables: a tab per category and a row
// per declared field (LevelingFields.h), each row writing straight into the variables object the
// level reads. Built once, before its first frame, from the object present then; nothing is saved.
//
//   set-up step                      outcome
//   no leveling manager in the scene warning, empty panel
//   manager without LevelingVars     warning, empty panel
//   a field of a type with no row    warning, no row (its tab and page are still made)
//   any other field                  a row in its category's page, in declaration order
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "debug/DebugPanelCategoryContent.h"
#include "debug/DebugPanelCategoryTab.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "levels/ILevelingManager.h"
#include "levels/LevelingFields.h"

class LevelVariablesDebugPanel : public MonoSingleton<LevelVariablesDebugPanel> {
 public:
  using Template = std::shared_ptr<const engine::ObjectTemplate>;

  engine::Ref<engine::Image> background;          // enabled = open
  engine::Ref<engine::SceneObject> panelContent;  // active = open
  engine::Ref<engine::Button> togglePanelButton;
  engine::Ref<engine::SceneObject> tabContainer;
  engine::Ref<engine::ToggleGroup> categoryGroup;
  Template categoryTabTemplate;      // with a DebugPanelCategoryTab
  Template categoryContentTemplate;  // with a DebugPanelCategoryContent
  Template intFieldTemplate;
  Template floatFieldTemplate;
  Template boolFieldTemplate;
  Template enumFieldTemplate;
  Template vector2FieldTemplate;
  Template vector3FieldTemplate;

  bool IsOpened() const;
  void TogglePanel();

  // --- read by tests ---
  const std::map<std::string, std::vector<LevelingField>>& Fields() const { return _fields; }
  DebugPanelCategoryContent* Page(const std::string& category) const;
  // The tabs in the order they were made.
  const std::vector<engine::Ref<DebugPanelCategoryTab>>& Tabs() const { return m_Tabs; }

 protected:
  void OnFirstFrame() override;

 private:
  void RegisterTemplate(std::type_index type, const Template& fieldTemplate);
  void ClearCategories();
  void FitTabs();
  void AddField(const LevelingField& field);
  bool CreateRow(const LevelingField& field, DebugPanelCategoryContent& page);

  engine::Ref<ILevelingManager> _levelingManager;
  std::shared_ptr<LevelingVariablesBase> _levelingVars;
  std::map<std::string, std::vector<LevelingField>> _fields;
  std::map<std::string, engine::Ref<DebugPanelCategoryContent>> _categoryContents;
  std::vector<std::pair<std::type_index, Template>> _fieldTemplatesByType;
  std::vector<engine::Ref<DebugPanelCategoryTab>> m_Tabs;
  // Tab rectangles are laid side by side from the left of the container.
  float m_NextTabLeft = 0.f;
};
