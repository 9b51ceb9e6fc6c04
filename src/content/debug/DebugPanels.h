// The development panels over a level, drawn with the game's own UI: the level-variables editor
// and the game-state panel, each opened by a small button at the left edge, and the frame rate in
// the top-left corner. Built only in development builds (`--dev`).
#pragma once

#include "engine/scene/Scene.h"

namespace content {

inline constexpr int kDebugPanelsSortOrder = 200;  // over every screen, the ads' included

void BuildDebugPanels(engine::Scene& scene);

}  // namespace content
