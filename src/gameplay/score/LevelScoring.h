// How well a level was played, as the stars of its success screen (0 to 3), and what it pays.
// The steps only report what happened; the rule lives here, and is settled once, as the level
// ends (GameManager::OnLevelEnding), into the game manager's Score and Reward:
//
//   a star is lost for        reported by
//   MissesAllowed or more     the heart monitor, for every compression off the beat
//   missed compressions
//   a breath over-filled      the breath gauge, for every counted breath, with its fill (1 is
//   (fill past OverFill)      full, 2 bursts the lungs)
//   a slow placement (longer  the placement step, as it starts and as it ends (scaled time,
//   than SlowPlacement s)     the two seconds it waits on a finished pose included)
//
//   on SUCCESS   Score = the stars (Highscore follows), "LevelScore" + the played level = the
//                stars (not for a bonus level, which has no number of its own), Reward = WinReward
//   on FAILURE   Score stays as it was, Reward = ConsolationReward
#pragma once

#include "core/GameState.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"

class GameManager;

class LevelScoring : public MonoSingleton<LevelScoring> {
 public:
  static constexpr int kMaxStars = 3;

  int WinReward = 0;           // coins the success screen pays
  int ConsolationReward = 0;   // coins the failure screen pays
  int MissesAllowed = 3;       // this many misses cost a star
  float OverFill = 1.3f;       // a breath released past this fill costs a star
  float SlowPlacement = 15.f;  // seconds

  void ReportMissedCompression() { ++m_Misses; }
  void ReportBreath(float fill);
  void ReportPlacementStarted();
  void ReportPlacementEnded();

  // The stars earned so far.
  int Stars() const;
  int Misses() const { return m_Misses; }
  bool BreathOverFilled() const { return m_OverFilled; }
  // Seconds the placement took, 0 before it ended (or in a level without one).
  float PlacementSeconds() const { return m_PlacementSeconds; }

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void Settle(GameState state);

  int m_Misses = 0;
  bool m_OverFilled = false;
  double m_PlacementStart = -1.0;
  float m_PlacementSeconds = 0.f;
  engine::SubscriptionId m_Subscription = 0;
  engine::Ref<GameManager> m_Game;
};
