// The builders of the result screens and the coin counter: the success and failure views over a
// level scene's other views, each with its own counter that the reward's coins fly to, and the
// level's scoring, which settles the stars and what the level pays.
#pragma once

#include <glm/vec2.hpp>

#include "content/levels/LevelDesign.h"
#include "engine/anim/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "ui/CurrencyPanel.h"

namespace content::ui {

// The coin counter: a dark pill with the coin and the balance, centred at `anchor` of `parent`.
CurrencyPanel& BuildCoinCounter(engine::SceneObject& parent, glm::vec2 anchor);

// The result screens' white card, and the title on a ribbon across its top edge.
engine::SceneObject& MakeResultCard(engine::SceneObject& panel);
engine::Label& TitleRibbon(engine::SceneObject& panel, engine::Color colour);

// A burst of light `size` pixels across at `anchor` of `parent`, turning once in 24 s, behind
// what the screens reveal.
engine::SceneObject& SlowSpinningHalo(engine::SceneObject& parent, glm::vec2 anchor, float size,
                                      engine::Color colour);

// Both result views on `canvas` (after the other views, so that they cover them), and the
// scoring with the design's rewards. `effects` plays their sounds.
void BuildResultScreens(engine::SceneObject& canvas, const LevelDesign& design,
                        engine::AudioSource& effects);

}  // namespace content::ui
