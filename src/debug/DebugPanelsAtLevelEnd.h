// Puts the development panels away once the level has ended (SUCCESS or FAILURE), however it
// ended: the result screens come up under a clear screen, with no opening buttons over them.
#pragma once

#include "debug/LevelVariablesDebugPanel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class DebugPanelsAtLevelEnd : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> openers;         // the buttons that open the panels
  engine::Ref<LevelVariablesDebugPanel> variables;  // closed if open
  engine::Ref<engine::SceneObject> gameStatePanel;  // deactivated

 protected:
  void OnFrame() override;

 private:
  bool m_PutAway = false;
};
