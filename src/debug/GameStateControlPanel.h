// A development aid that ends the level at once, as a win or a failure, with a chosen score,
// reward and set of result-screen sections, so the result screens can be looked at without
// playing:
//
//   operation          score  reward  success: message score reward rv type   state
//                                     failure: header  score reward rv
//   WinEmpty                          on      off   off    off Text           SUCCESS
//   WinScore           100            on      on    off    off Text           SUCCESS
//   WinStarReward      3      300     on      on    on     off Stars          SUCCESS
//   WinScoreRewardRV   100    300     on      on    on     on  Text           SUCCESS
//   FailEmpty                         on      off   off    off                FAILURE
//   FailScore          100            on      on    off    off                FAILURE
//   FailScoreReward    100    300     on      on    on     off                FAILURE
//   FailScoreRewardRV  100    300     on      on    on     on                 FAILURE
//
// The state is asked of the state machine, so the level ends as a played one does (events, the
// level moved on after a win, the result view). Asking for the state the game is already in
// changes only the score, reward and sections.
#pragma once

#include <optional>

#include "core/GameState.h"
#include "core/MainMenuView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/CustomizableFailureView.h"
#include "ui/CustomizableGameView.h"
#include "ui/CustomizableSuccesView.h"

class GameStateControlPanel : public engine::Component {
 public:
  engine::Ref<::MainMenuView> MainMenuView;    // found, not used
  engine::Ref<CustomizableGameView> GameView;  // found, not used
  engine::Ref<CustomizableSuccesView> SuccessView;
  engine::Ref<CustomizableFailureView> FailureView;

  // Finds the views of the active scene.
  void Init();

  void WinEmpty();
  void WinScore();
  void WinStarReward();
  void WinScoreRewardRV();
  void FailEmpty();
  void FailScore();
  void FailScoreReward();
  void FailScoreRewardRV();

 protected:
  void OnFirstFrame() override { Init(); }

 private:
  struct Sections {
    bool first, score, reward, rv;  // message (success) or header (failure), then the rest
  };
  void End(GameState state, std::optional<int> score, std::optional<int> reward, Sections show,
           CustomizableSuccesView::ScoreType scoreType = CustomizableSuccesView::ScoreType::Text);
};
