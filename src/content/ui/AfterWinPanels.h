// The builders of what a win leads to on the success screen: the fortune wheel inside the reward
// group, the second panel with the unlock progression, and the bonus-level offer.
#pragma once

#include <glm/vec2.hpp>

#include "content/levels/LevelDesign.h"
#include "engine/scene/SceneObject.h"
#include "ui/AlternativeSecondWinScreen.h"
#include "ui/CustomizableSuccesView.h"
#include "ui/RV_FortuneWheel.h"
#include "ui/WinScreenUnlock.h"

namespace content::ui {

// Where the wheel's two buttons sit, as fractions of the screen (their coin flights leave there).
inline constexpr glm::vec2 kWheelVideoButtonAt{0.5f, 0.2f};
inline constexpr glm::vec2 kWheelRegularButtonAt{0.5f, 0.105f};

// The wheel under `rewardGroup` (centred at `groupY` of the screen), its buttons bound to it.
RV_FortuneWheel& BuildFortuneWheel(engine::SceneObject& rewardGroup, float groupY);

// The second panel under the view's root: the card, the item's picture filling up, the gauge, the
// video button, CONTINUE and NO THANKS. Sets the view's second-panel fields.
WinScreenUnlock& BuildUnlockPanel(engine::SceneObject& root, CustomizableSuccesView& view,
                                  const LevelDesign& design);

// The bonus-level offer under the view's root; NO THANKS is the view's continue.
AlternativeSecondWinScreen& BuildBonusOffer(engine::SceneObject& root,
                                            CustomizableSuccesView& view);

}  // namespace content::ui
