/*
 * Ends a level on demand. Each operation is one call to End with fixed arguments; End stores the
 * score and reward, tells the matching result view which sections to show, and only then asks the
 * state machine for the new state. The views come from Init, run on the first frame; while one is
 * not found its sections stay as they were, yet the state still changes.
 */
#include "debug/GameStateControlPanel.h"

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/SceneExtensions.h"
#include "engine/host/Host.h"

namespace {

using ScoreType = CustomizableSuccesView::ScoreType;

constexpr int kScore = 100;
constexpr int kStars = 3;
constexpr int kReward = 300;

}  // namespace

void GameStateControlPanel::Init() {
  const engine::Scene* scene = engine::Host::Current().Scenes().Active();
  if (!scene) return;
  MainMenuView = SceneExtensions::FindInScene<::MainMenuView>(*scene);
  GameView = SceneExtensions::FindInScene<CustomizableGameView>(*scene);
  SuccessView = SceneExtensions::FindInScene<CustomizableSuccesView>(*scene);
  FailureView = SceneExtensions::FindInScene<CustomizableFailureView>(*scene);
}

void GameStateControlPanel::WinEmpty() {
  End(GameState::SUCCESS, {}, {}, {true, false, false, false});
}
void GameStateControlPanel::WinScore() {
  End(GameState::SUCCESS, kScore, {}, {true, true, false, false});
}
void GameStateControlPanel::WinStarReward() {
  End(GameState::SUCCESS, kStars, kReward, {true, true, true, false}, ScoreType::Stars);
}
void GameStateControlPanel::WinScoreRewardRV() {
  End(GameState::SUCCESS, kScore, kReward, {true, true, true, true});
}
void GameStateControlPanel::FailEmpty() {
  End(GameState::FAILURE, {}, {}, {true, false, false, false});
}
void GameStateControlPanel::FailScore() {
  End(GameState::FAILURE, kScore, {}, {true, true, false, false});
}
void GameStateControlPanel::FailScoreReward() {
  End(GameState::FAILURE, kScore, kReward, {true, true, true, false});
}
void GameStateControlPanel::FailScoreRewardRV() {
  End(GameState::FAILURE, kScore, kReward, {true, true, true, true});
}

void GameStateControlPanel::End(GameState state, std::optional<int> score,
                                std::optional<int> reward, Sections show, ScoreType scoreType) {
  GameManager* game = GameManager::Instance();
  // An absent value is not zero: the number already held by the game stays, so WinEmpty shows its
  // screen without touching either.
  if (game && score) game->SetScore(*score);  // may raise "Highscore", even for a failure
  if (game && reward) game->SetReward(*reward);
  if (state == GameState::SUCCESS) {
    if (CustomizableSuccesView* view = SuccessView.Get()) {
      view->ChangeShowVariables(show.first, show.score, show.reward, show.rv, scoreType);
    }
  } else if (CustomizableFailureView* view = FailureView.Get()) {
    view->ChangeShowVariables(show.first, show.score, show.reward, show.rv);
  }
  GlobalStateManager* states = GlobalStateManager::Instance();
  // The score, reward and sections set above stay changed even when there is no state machine to
  // ask.
  if (!states) return;
  // The level's scoring settles Score and Reward as the level ends; what the panel names is what
  // the screen is to show, so it is put back after that, before the result view reads it.
  engine::SubscriptionId putBack = 0;
  // With neither value given nothing is subscribed, and the results of the level's own scoring
  // stand.
  if (game && (score || reward)) {
    putBack = game->OnLevelEnding.Subscribe([game, score, reward](GameState) {
      if (score) game->SetScore(*score);
      if (reward) game->SetReward(*reward);
    });
  }
  states->ChangeGameState(state);
  // The handler lives only for this one state change; left subscribed, it would overwrite the
  // score of the next level played normally.
  if (game && putBack != 0) game->OnLevelEnding.Unsubscribe(putBack);
}
