// What the success screen offers after this win, settled as the level ends (before the screen
// shows): the fortune wheel or the plain reward, and the bonus-level offer or the unlock
// progression on its second panel.
//
//   won level (1-based, L)                   reward            second panel
//   the tutorials, L < wheelFromLevel        plain             unlock progression
//   L >= wheelFromLevel, L - wheelFromLevel  the wheel         unlock progression, or the bonus
//     a multiple of wheelEvery                                 offer when the pipeline offers
//   any other level                          plain             one after L (OffersBonusLevel,
//                                                              with "bonus_offset")
//   a bonus level                            the wheel         unlock progression
//   a level replayed from the gallery        plain             unlock progression
#pragma once

#include <cstdint>

#include "core/GameState.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class AlternativeSecondWinScreen;
class CustomizableSuccesView;
class GameManager;

class WinScreenPlan : public engine::Component {
 public:
  engine::Ref<CustomizableSuccesView> successView;
  engine::Ref<AlternativeSecondWinScreen> bonusOffer;
  std::int32_t wheelFromLevel = 4;
  std::int32_t wheelEvery = 2;

  // The rule above for a win of level `level` (1-based) in a normal, first-time play.
  bool WheelFor(int level) const;

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Settle(GameState state);

  engine::Ref<GameManager> m_Game;
  engine::SubscriptionId m_Subscription = 0;
};
