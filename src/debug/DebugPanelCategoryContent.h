// One tab's page of the level-variables panel: its rows stacked from the top, each as tall as
// its own rectangle.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class DebugPanelField;

class DebugPanelCategoryContent : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> content;  // parent of the rows

  // Makes the row a child of `content` (its own pose dropped) under the rows already there.
  void AddField(DebugPanelField& field);
  void Show(bool show);

 private:
  float m_NextTop = 0.f;  // reference units below the top of `content`
};
