// The scene singleton that runs one level scene: it sets the level up when the scene is made,
// turns every change of game state into analytics events and a change of view, advances and
// records levels, and owns the coin balance, the high score and the per-level records.
//
//   state      on entering it
//   MAIN_MENU  nothing (the start view is already shown)
//   GAME       progression start, "Level_Start", the in-game view, one more level start counted
//   SUCCESS    progression complete, "Level_Passed", the success view, the level marked completed
//   FAILURE    progression fail, "Level_Failed", the failure view
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "core/GlobalStateManager.h"
#include "core/IUIManager.h"
#include "core/MonoSingleton.h"
#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "levels/ILevelingManager.h"

class MainCamera;

// What the game manager tells the analytics services; kept apart so that the template below stays
// free of the services' headers.
namespace game_manager_events {
enum class Progression { Start, Complete, Fail };
void SendProgression(Progression status, const std::string& world, const std::string& level);
void InitialiseProductAnalytics(const std::string& key);
void SendProductEvent(const std::string& name, int levelNumber);
}  // namespace game_manager_events

template <class TGameManager>
class GameManagerBase : public MonoSingleton<TGameManager> {
 public:
  // Product-analytics keys of the two phone builds: settings from the scene data, never literals.
  std::string IOSAnalyticsKey;
  std::string AndroidAnalyticsKey;
  engine::Event<> OnLevelReady;
  // Raised on entering SUCCESS or FAILURE, before the result view shows and before a success
  // moves the saved level on: its listeners settle the level's Score and Reward here, which the
  // result view then reads.
  engine::Event<GameState> OnLevelEnding;
  bool m_UsingVirtualCamera = true;

  bool IsBonusLevel() const { return _isBonusLevel; }
  void SetIsBonusLevel(bool bonus) { _isBonusLevel = bonus; }

  // The stored balance, read afresh on every call.
  int Currency();
  // Stored, not flushed.
  void SetCurrency(int value);
  int DisplayedCurrency() const { return m_DisplayedCurrency; }
  void SetDisplayedCurrency(int value) { m_DisplayedCurrency = value; }
  int Score() const { return m_Score; }
  // Raises "Highscore" when the value reaches it.
  void SetScore(int value);
  int Reward() const { return m_Reward; }
  void SetReward(int value) { m_Reward = value; }
  int LevelEnded() const { return m_LevelEnded; }
  void SetLevelEnded(int value) { m_LevelEnded = value; }
  // Level starts since the application started.
  static int GameAdsCount() { return _gameAdsCount; }
  static void SetGameAdsCount(int value) { _gameAdsCount = value; }
  // The zero-based saved level number, through the leveling manager.
  int CurrentLevel() const;
  void SetCurrentLevel(int value);
  // The level chosen in the gallery to be replayed in this scene, -1 when none.
  int LaunchedLevel() const { return m_LaunchedLevel; }
  void SetLaunchedLevel(int value) { m_LaunchedLevel = value; }
  bool IsLevelSetup() const { return m_IsLevelSetup; }

  bool IsLevelCompleted(int p_level) const;
  void SetLevelCompleted(int p_level);
  int GetLevelScore(int p_level) const;
  void SetLevelScore(int p_level, int p_score);

  // Loads the active scene again by its build index. A replayed level stays replayed.
  virtual void ReloadScene(bool async);

  // The gallery's replay choice for the scene it opens next: the next game manager to be made
  // takes it once as its LaunchedLevel.
  static void HandOverLaunchedLevel(int level) { s_HandedOverLevel = level; }
  // The level a won scene finished, for the next scene's LevelEnded: its gallery greets a newly
  // finished theme and animates the tile just won. The next game manager takes it once.
  static void HandOverLevelEnded(int level) { s_HandedOverLevelEnded = level; }

 protected:
  ILevelingManager* LevelingManager() const { return m_LevelingManager.Get(); }
  IUIManager* UIManager() const { return m_UIManager.Get(); }

  void OnCreate() override;
  void OnDestroyed() override;
  void OnApplicationQuit() override;

  virtual void GlobalSetUp();
  virtual void HandleMainMenu() {}
  virtual void StartLevel();
  virtual void EndLevel(const std::string& _Debug);
  virtual void HandleSuccess();
  virtual void HandleFailure();
  virtual void HandleOnGameStateChanged(GameState _GameState);

  int m_Currency = 0;
  int m_DisplayedCurrency = 0;
  bool _isBonusLevel = false;
  int m_Score = 0;
  int m_Reward = 0;
  int m_LevelEnded = -1;
  std::string _eventWorldString = "world1";
  int m_LaunchedLevel = -1;

 private:
  static inline int _gameAdsCount = 0;
  static inline std::optional<int> s_HandedOverLevel;
  static inline std::optional<int> s_HandedOverLevelEnded;

  engine::Ref<GlobalStateManager> m_GSManager;
  engine::Ref<MainCamera> m_MainCamera;
  engine::SubscriptionId m_StateSubscription = 0;
  engine::Ref<ILevelingManager> m_LevelingManager;
  engine::Ref<IUIManager> m_UIManager;
  bool m_IsLevelSetup = false;
};

#include "core/GameManagerBase.inl"
