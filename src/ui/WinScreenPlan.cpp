#include "ui/WinScreenPlan.h"

#include "core/GameManager.h"
#include "engine/host/Host.h"
#include "levels/ILevelingManager.h"
#include "ui/AlternativeSecondWinScreen.h"
#include "ui/CustomizableSuccesView.h"

bool WinScreenPlan::WheelFor(int level) const {
  if (level < wheelFromLevel) return false;
  return wheelEvery <= 1 || (level - wheelFromLevel) % wheelEvery == 0;
}

void WinScreenPlan::OnFirstFrame() {
  if (GameManager* game = GameManager::Instance()) {
    m_Subscription = game->OnLevelEnding.Subscribe([this](GameState s) { Settle(s); });
    m_Game = game;
  }
  // The scenes' list of leveling managers is made the first time it is asked for: now, rather
  // than as the level ends.
  engine::Host::Current().Scenes().FindFirst<ILevelingManager>();
}

void WinScreenPlan::OnDestroyed() {
  if (GameManager* game = m_Game.Get()) game->OnLevelEnding.Unsubscribe(m_Subscription);
}

void WinScreenPlan::Settle(GameState state) {
  CustomizableSuccesView* view = successView.Get();
  const GameManager* game = m_Game.Get();
  if (state != GameState::SUCCESS || !view || !game) return;
  if (game->IsBonusLevel()) {
    view->_showFortuneWheel = true;
    return;
  }
  if (game->LaunchedLevel() != -1) {
    view->_showFortuneWheel = false;
    return;
  }
  // The success moves the saved level on after this: the level won is the one after it.
  const int won = game->CurrentLevel() + 1;
  view->_showFortuneWheel = WheelFor(won);
  const ILevelingManager* leveling = engine::Host::Current().Scenes().FindFirst<ILevelingManager>();
  AlternativeSecondWinScreen* offer = bonusOffer.Get();
  if (leveling && offer &&
      leveling->GetLevelPipeline().OffersBonusLevel(
          won, engine::Store().GetInt(AlternativeSecondWinScreen::kOffsetKey, 0)))
    view->UseAlternativeSecondScreen(offer);
}
