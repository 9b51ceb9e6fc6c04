// The level's state machine: which requests change the state, and who hears about it, when.
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalStateManager.h"
#include "engine/scene/LoadedScenes.h"

namespace {

// Loads a scene holding only a state manager and records every state it announces, so tests can
// compare the whole list with the requests they made. The tests call Init or ChangeGameState
// directly, with no host and no frames, because announcements arrive during the call itself. The
// fixture's recorder is subscribed first, ahead of those a test adds.
struct StateFixture : ::testing::Test {
  engine::LoadedScenes scenes;
  GlobalStateManager* manager = nullptr;
  std::vector<GameState> heard;

  void SetUp() override {
    scenes.Builds().Add("scenes/test/State.scene", [this](engine::Scene& s) {
      manager = &s.CreateObject("State").AddComponent<GlobalStateManager>();
    });
    scenes.LoadNow(0);
    // Subscribed after the load, so the list holds nothing from the loading itself.
    manager->OnGameStateChanged.Subscribe([this](GameState s) { heard.push_back(s); });
  }
};

TEST_F(StateFixture, InitEntersTheStartStateAndTellsOnlyOfARealChange) {
  manager->Init();
  EXPECT_TRUE(heard.empty());  // a fresh manager already stands in MAIN_MENU
  // This differs from the current MAIN_MENU, so the second Init is a real change and is announced
  // once.
  manager->StartState = GameState::GAME;
  manager->Init();
  EXPECT_EQ(heard, std::vector<GameState>{GameState::GAME});
  EXPECT_EQ(manager->CurrentGameState(), GameState::GAME);
}

TEST_F(StateFixture, RepeatedRequestsForTheSameStateAreOneChange) {
  for (int frame = 0; frame < 10; ++frame)
    manager->ChangeGameState(GameState::FAILURE);
  EXPECT_EQ(heard, std::vector<GameState>{GameState::FAILURE});
}

TEST_F(StateFixture, AnyStateMayFollowAnyOther) {
  const GameState path[] = {GameState::SUCCESS, GameState::FAILURE, GameState::SUCCESS,
                            GameState::MAIN_MENU, GameState::GAME};
  // No state here equals the one before it, counting the initial MAIN_MENU, so all five requests
  // must be heard.
  for (GameState s : path)
    manager->ChangeGameState(s);
  EXPECT_EQ(heard, std::vector<GameState>(std::begin(path), std::end(path)));
}

TEST_F(StateFixture, AChangeFromInsideASubscriberIsAnnouncedBeforeTheNextSubscriber) {
  std::vector<std::string> order;
  manager->OnGameStateChanged.Subscribe([&](GameState s) {
    order.push_back("first:" + ToString(s) + " now " + ToString(manager->CurrentGameState()));
    // The nested call tells both subscribers of SUCCESS before the outer one goes on to the
    // second. That one therefore hears GAME last, when the current state is already SUCCESS. The
    // condition keeps the nested announcement from starting another.
    if (s == GameState::GAME) manager->ChangeGameState(GameState::SUCCESS);
  });
  manager->OnGameStateChanged.Subscribe([&](GameState s) {
    order.push_back("second:" + ToString(s) + " now " + ToString(manager->CurrentGameState()));
  });
  manager->ChangeGameState(GameState::GAME);
  EXPECT_EQ(order,
            (std::vector<std::string>{"first:GAME now GAME", "first:SUCCESS now SUCCESS",
                                      "second:SUCCESS now SUCCESS", "second:GAME now SUCCESS"}));
  // A value outside the enumeration is written as its number.
  EXPECT_EQ(ToString(static_cast<GameState>(7)), "7");
}

}  // namespace
