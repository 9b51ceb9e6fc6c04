#include "gameplay/score/LevelScoring.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/host/Host.h"

void LevelScoring::ReportBreath(float fill) {
  if (fill > OverFill) m_OverFilled = true;
}

void LevelScoring::ReportPlacementStarted() {
  m_PlacementStart = engine::Time().Time();
}

void LevelScoring::ReportPlacementEnded() {
  if (m_PlacementStart < 0.0) return;
  m_PlacementSeconds = static_cast<float>(engine::Time().Time() - m_PlacementStart);
}

int LevelScoring::Stars() const {
  int stars = kMaxStars;
  if (m_Misses >= MissesAllowed) --stars;
  if (m_OverFilled) --stars;
  if (m_PlacementSeconds > SlowPlacement) --stars;
  return std::max(stars, 0);
}

void LevelScoring::OnFirstFrame() {
  // The game manager is set up by now: its creation came with the scene's.
  if (GameManager* game = GameManager::Instance()) {
    m_Subscription = game->OnLevelEnding.Subscribe([this](GameState s) { Settle(s); });
    m_Game = game;
  }
}

void LevelScoring::OnDestroyed() {
  // The one subscribed to, if it is still there: at a scene load another scene's may be found.
  if (GameManager* game = m_Game.Get()) game->OnLevelEnding.Unsubscribe(m_Subscription);
}

void LevelScoring::Settle(GameState state) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  if (state == GameState::FAILURE) {
    game->SetReward(ConsolationReward);
    return;
  }
  if (state != GameState::SUCCESS) return;
  const int stars = Stars();
  // Still the level just played: the success moves the saved level on after this.
  const int played = game->LaunchedLevel() != -1 ? game->LaunchedLevel() : game->CurrentLevel();
  game->SetScore(stars);
  if (!game->IsBonusLevel()) game->SetLevelScore(played, stars);
  game->SetReward(WinReward);
}
