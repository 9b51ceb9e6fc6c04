// A tab of the level-variables panel: a toggle in the panel's group that shows its page while it
// is on.
#pragma once

#include <string>

#include "debug/DebugPanelCategoryContent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

class DebugPanelCategoryTab : public engine::Component {
 public:
  engine::Ref<engine::Label> categoryName;
  engine::Ref<engine::Toggle> toggle;

  std::string Name() const { return categoryName ? categoryName->text : std::string(); }
  void SetName(const std::string& name);
  void SetGroup(engine::ToggleGroup* group);
  // The page follows the toggle from now on: shown when it is on, hidden when it is off.
  void SetContent(DebugPanelCategoryContent* content);
  DebugPanelCategoryContent* Content() const { return _content.Get(); }

 protected:
  void OnCreate() override;

 private:
  engine::Ref<DebugPanelCategoryContent> _content;
};
