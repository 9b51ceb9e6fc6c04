// The builders of the settings panel and the pause panel, the two pop-ups over a level scene's
// views. Both go last on their canvas, so that they cover every view and its buttons.
#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/PauseView.h"
#include "ui/SettingsView.h"

namespace content::ui {

SettingsView& BuildSettingsView(engine::SceneObject& canvas);
// The pause panel; its SETTINGS button opens its `Settings`, which the caller builds after it so
// that the settings panel is drawn over it.
PauseView& BuildPauseView(engine::SceneObject& canvas);

}  // namespace content::ui
