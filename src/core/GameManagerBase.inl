// The template's member definitions; included by GameManagerBase.h only.
#pragma once

#include <limits>
#include <variant>

#include "camera/MainCamera.h"
#include "core/SceneExtensions.h"
#include "core/StoredNumber.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"

template <class T>
int GameManagerBase<T>::Currency() {
  // A float or a numeric string from an older save reads as its whole number; see StoredNumber.h.
  m_Currency = ReadStoredNumber(engine::Store(), "Currency", 0, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
  return m_Currency;
}

template <class T>
void GameManagerBase<T>::SetCurrency(int value) {
  engine::Store().SetInt("Currency", value);
  m_Currency = value;
}

template <class T>
void GameManagerBase<T>::SetScore(int value) {
  engine::PersistentStore& store = engine::Store();
  if (value >= store.GetInt("Highscore", 0)) store.SetInt("Highscore", value);
  m_Score = value;
}

template <class T>
int GameManagerBase<T>::CurrentLevel() const {
  const ILevelingManager* leveling = m_LevelingManager.Get();
  return leveling ? leveling->GetLevel() : 0;
}

template <class T>
void GameManagerBase<T>::SetCurrentLevel(int value) {
  if (ILevelingManager* leveling = m_LevelingManager.Get()) leveling->SaveLevel(value);
}

template <class T>
bool GameManagerBase<T>::IsLevelCompleted(int p_level) const {
  return engine::Store().GetInt("LevelCompleted" + std::to_string(p_level), 0) == 1;
}

template <class T>
void GameManagerBase<T>::SetLevelCompleted(int p_level) {
  engine::Store().SetInt("LevelCompleted" + std::to_string(p_level), 1);
}

template <class T>
int GameManagerBase<T>::GetLevelScore(int p_level) const {
  return engine::Store().GetInt("LevelScore" + std::to_string(p_level), 0);
}

template <class T>
void GameManagerBase<T>::SetLevelScore(int p_level, int p_score) {
  engine::Store().SetInt("LevelScore" + std::to_string(p_level), p_score);
}

template <class T>
void GameManagerBase<T>::ReloadScene(bool async) {
  engine::LoadedScenes& scenes = engine::Host::Current().Scenes();
  const engine::Scene* active = scenes.Active();
  if (!active) return;
  if (m_LaunchedLevel != -1) HandOverLaunchedLevel(m_LaunchedLevel);
  if (async) {
    scenes.LoadAsync(active->BuildIndex());
  } else {
    scenes.Load(active->BuildIndex());
  }
}

template <class T>
void GameManagerBase<T>::OnCreate() {
  if (s_HandedOverLevel) m_LaunchedLevel = *std::exchange(s_HandedOverLevel, std::nullopt);
  if (s_HandedOverLevelEnded) m_LevelEnded = *std::exchange(s_HandedOverLevelEnded, std::nullopt);
  engine::PersistentStore& store = engine::Store();
  if (store.GetInt("firstLaunch", 0) == 0) store.SetInt("firstLaunch", 1);
  game_manager_events::InitialiseProductAnalytics(AndroidAnalyticsKey);
  GlobalSetUp();
  if (m_UsingVirtualCamera) {
    m_MainCamera = MainCamera::Instance();
    if (MainCamera* camera = m_MainCamera.Get()) camera->Init();
  }
  engine::Log::Info("Level " + std::to_string(CurrentLevel()) + " Ready");
  m_IsLevelSetup = true;
  if (OnLevelReady.HasSubscribers()) OnLevelReady.Notify();
}

template <class T>
void GameManagerBase<T>::GlobalSetUp() {
  const engine::Scene* scene = engine::Host::Current().Scenes().Active();
  if (scene) {
    m_LevelingManager = SceneExtensions::FindInScene<ILevelingManager>(*scene);
    if (ILevelingManager* leveling = m_LevelingManager.Get()) leveling->Init();
    m_UIManager = SceneExtensions::FindInScene<IUIManager>(*scene);
    if (IUIManager* ui = m_UIManager.Get()) ui->Init();
  }
  m_GSManager = GlobalStateManager::Instance();
  if (GlobalStateManager* state = m_GSManager.Get()) {
    m_StateSubscription =
        state->OnGameStateChanged.Subscribe([this](GameState s) { HandleOnGameStateChanged(s); });
    state->Init();
  }
  // Written back as an int when it is one, or absent; a float or a string from an older save is
  // read as its whole number and left as it is until the currency changes.
  engine::PersistentStore& store = engine::Store();
  const auto stored = store.Values().find("Currency");
  const int currency = Currency();
  if (stored == store.Values().end() || std::holds_alternative<int>(stored->second)) {
    SetCurrency(currency);
  }
  SetDisplayedCurrency(currency);
}

template <class T>
void GameManagerBase<T>::HandleOnGameStateChanged(GameState _GameState) {
  using game_manager_events::Progression;
  const int n = CurrentLevel() + 1;
  std::string level;
  if (_isBonusLevel) {
    const engine::Scene* scene = engine::Host::Current().Scenes().Active();
    level = "BonusLevel_" + (scene ? scene->Name() : std::string()) + "_" + std::to_string(n);
  } else {
    level = "Level_" + std::to_string(n);
  }
  switch (_GameState) {
    case GameState::MAIN_MENU:
      HandleMainMenu();
      break;
    case GameState::GAME:
      game_manager_events::SendProgression(Progression::Start, _eventWorldString, level);
      StartLevel();
      game_manager_events::SendProductEvent("Level_Start", n);
      break;
    case GameState::SUCCESS:
      game_manager_events::SendProgression(Progression::Complete, _eventWorldString, level);
      game_manager_events::SendProductEvent("Level_Passed", n);
      OnLevelEnding.Notify(GameState::SUCCESS);
      HandleSuccess();
      break;
    case GameState::FAILURE:
      game_manager_events::SendProgression(Progression::Fail, _eventWorldString, level);
      game_manager_events::SendProductEvent("Level_Failed", n);
      OnLevelEnding.Notify(GameState::FAILURE);
      HandleFailure();
      break;
    default:
      engine::Log::Info("Game State not found");
      break;
  }
}

template <class T>
void GameManagerBase<T>::StartLevel() {
  SetGameAdsCount(GameAdsCount() + 1);
  if (IUIManager* ui = m_UIManager.Get()) ui->ChangeView(GameState::GAME, false, false);
  engine::Log::Info("Level Started");
}

template <class T>
void GameManagerBase<T>::HandleSuccess() {
  if (IUIManager* ui = m_UIManager.Get()) ui->ChangeView(GameState::SUCCESS, false, false);
  EndLevel("Success");
}

template <class T>
void GameManagerBase<T>::HandleFailure() {
  if (IUIManager* ui = m_UIManager.Get()) ui->ChangeView(GameState::FAILURE, false, false);
  EndLevel("Failure");
}

template <class T>
void GameManagerBase<T>::EndLevel(const std::string& _Debug) {
  m_LevelEnded = CurrentLevel();
  // After a success the level number has already moved on, so the finished one is the one before;
  // a replayed level is itself.
  SetLevelCompleted(m_LaunchedLevel == -1 ? CurrentLevel() - 1 : m_LaunchedLevel);
  if (!_Debug.empty()) engine::Log::Info("Level Ended : " + _Debug);
}

template <class T>
void GameManagerBase<T>::OnApplicationQuit() {
  game_manager_events::SendProductEvent("App_Close_Level", CurrentLevel() + 1);
}

template <class T>
void GameManagerBase<T>::OnDestroyed() {
  if (GlobalStateManager* state = m_GSManager.Get()) {
    state->OnGameStateChanged.Unsubscribe(m_StateSubscription);
  }
}
