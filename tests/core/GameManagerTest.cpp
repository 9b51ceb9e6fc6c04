// The game manager: set-up, analytics of every state, level advance, records and replays.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/StoredNumber.h"
#include "engine/log/Log.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"

namespace {

using Json = nlohmann::json;

// Drives a game manager through state changes in a hosted scene and checks what it leaves in the
// store, the log and the two analytics streams. Make builds the host, subscribes to both streams,
// lets the caller fill the store and only then starts the scene. Tests then set levels on the
// manager and change the state through the state manager, whose changes lead to the events and the
// stored values. Levels count from 0 in the store and from 1 in the events.
class GameManagerFixture : public testing_support::HostFixture {
 protected:
  // Read while the scene is being built, so a test has to set it before calling Make.
  bool bonus = false;
  // Points into the loaded scene. The build function sets it again on every load, so after a
  // reload it is the new scene's manager.
  GameManager* game = nullptr;
  GlobalStateManager* state = nullptr;
  std::vector<Json> analytics;
  std::vector<Json> product;
  engine::LogCapture log;

  // Two copies of one level scene, so that a reload is a real load.
  // `before` fills the store as an earlier run (or a damaged save) left it.
  void Make(const std::function<void(engine::PersistentStore&)>& before = nullptr) {
    engine::BuildList list;
    for (const char* path : {"scenes/test/Level.scene", "scenes/test/Other.scene"}) {
      list.Add(path, [this](engine::Scene& s) {
        engine::SceneObject& o = s.CreateObject("Managers");
        state = &o.AddComponent<GlobalStateManager>();
        o.AddComponent<DemoLevelingManager>().m_LevelingVariables =
            std::make_shared<DemoLevelingVariables>();
        game = &o.AddComponent<GameManager>();
        game->SetIsBonusLevel(bonus);
      });
    }
    MakeHost(std::move(list));
    engine::Services& services = Host().Services();
    // Subscribed before the start, so that events sent while the first scene loads are recorded
    // too.
    services.Analytics().OnEvent.Subscribe([this](const Json& e) { analytics.push_back(e); });
    services.ProductAnalytics().OnEvent.Subscribe([this](const Json& e) { product.push_back(e); });
    // The store exists once the host is made, and the managers are created by the start below.
    // Filling it here is what lets them find the values as if from an earlier run.
    if (before) before(Host().Store());
    Host().Start(0);
  }

  // The fallback -99 stands for a key that was never written, which keeps it apart from a stored 0
  // or -1.
  int Stored(const std::string& key) { return Host().Store().GetInt(key, -99); }

  // The overloads let std::visit pick the setter from the type a value holds, so 7.9f is stored as
  // a float and a text as a string.
  static void Set(engine::PersistentStore& s, const std::string& key, int v) { s.SetInt(key, v); }
  static void Set(engine::PersistentStore& s, const std::string& key, float v) {
    s.SetFloat(key, v);
  }
  static void Set(engine::PersistentStore& s, const std::string& key, const std::string& v) {
    s.SetString(key, v);
  }
};

TEST_F(GameManagerFixture, AFirstRunSetsUpLevelZero) {
  Make();
  EXPECT_EQ(Stored("firstLaunch"), 1);
  EXPECT_EQ(game->Currency(), 0);
  EXPECT_TRUE(game->IsLevelSetup());
  EXPECT_TRUE(log.Contains("Level 0 Ready"));
  state->ChangeGameState(GameState::GAME);
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.back()["p1"], "world1");
  EXPECT_EQ(analytics.back()["p2"], "Level_1");
  EXPECT_TRUE(log.Contains("Level Started"));
}

TEST_F(GameManagerFixture, ASuccessAdvancesTheLevelAndMarksTheOneBefore) {
  Make();
  // From level 4, the events speak of level 5 (4 + 1), the saved level moves on to 5, and the
  // finished level 4 gets the mark.
  game->SetCurrentLevel(4);
  state->ChangeGameState(GameState::GAME);
  state->ChangeGameState(GameState::SUCCESS);
  EXPECT_EQ(analytics.back()["p2"], "Level_5");  // the level that was played
  EXPECT_EQ(product.back()["event"], "Level_Passed");
  EXPECT_EQ(product.back()["props"]["Level_Number"], 5);
  EXPECT_EQ(Stored("LEVEL_ID"), 5);
  EXPECT_EQ(Stored("LevelCompleted4"), 1);
  EXPECT_EQ(game->LevelEnded(), 5);
  EXPECT_TRUE(log.Contains("Level Ended : Success"));
}

TEST_F(GameManagerFixture, ABonusLevelKeepsTheLevelAndNamesItsScene) {
  bonus = true;
  Make();
  game->SetCurrentLevel(2);
  state->ChangeGameState(GameState::GAME);
  state->ChangeGameState(GameState::SUCCESS);
  EXPECT_EQ(analytics.back()["p1"], "bonusWorld");
  // The name is made of the prefix, the scene's name "Level" and the number 2 + 1.
  EXPECT_EQ(analytics.back()["p2"], "BonusLevel_Level_3");
  EXPECT_EQ(Stored("LEVEL_ID"), 2);
}

TEST_F(GameManagerFixture, AReplayedLevelIsMarkedButTheSavedLevelStays) {
  Make();
  game->SetCurrentLevel(7);
  // A launched level other than the current one is a replay: level 2 gets the mark, and the saved
  // level stays at 7.
  game->SetLaunchedLevel(2);
  state->ChangeGameState(GameState::SUCCESS);
  EXPECT_EQ(Stored("LEVEL_ID"), 7);
  EXPECT_EQ(Stored("LevelCompleted2"), 1);
}

TEST_F(GameManagerFixture, ALaunchedLevelThatIsTheCurrentOneAdvancesAsUsual) {
  Make();
  game->SetCurrentLevel(3);
  // Launched and current level are the same, so this counts as normal play: 3 is marked and 4 is
  // saved.
  game->SetLaunchedLevel(3);
  state->ChangeGameState(GameState::SUCCESS);
  EXPECT_EQ(Stored("LEVEL_ID"), 4);
  EXPECT_EQ(Stored("LevelCompleted3"), 1);
}

TEST_F(GameManagerFixture, AFailureOnLevelZeroMarksLevelMinusOne) {
  Make();
  state->ChangeGameState(GameState::FAILURE);
  // A failure does not advance the level, and the mark goes to the number below the current one: 0
  // - 1 = -1.
  EXPECT_EQ(Stored("LevelCompleted-1"), 1);
  EXPECT_EQ(Stored("LEVEL_ID"), -99);  // never written
  EXPECT_EQ(analytics.back()["status"], "Fail");
  EXPECT_EQ(product.back()["event"], "Level_Failed");
  EXPECT_TRUE(log.Contains("Level Ended : Failure"));
}

TEST_F(GameManagerFixture, TheHighScoreRisesOnlyToEqualOrHigherScores) {
  Make();
  game->SetScore(10);
  game->SetScore(10);
  EXPECT_EQ(Stored("Highscore"), 10);
  // A lower score replaces the current score but leaves the record at 10.
  game->SetScore(4);
  EXPECT_EQ(Stored("Highscore"), 10);
  EXPECT_EQ(game->Score(), 4);
}

TEST_F(GameManagerFixture, LevelStartsAreCountedAcrossReloadsAndAReplayStaysReplayed) {
  Make();
  // The count is static and lives on between tests in the same process, so only the difference is
  // compared.
  const int before = GameManager::GameAdsCount();
  game->SetLaunchedLevel(1);
  for (int i = 0; i < 3; ++i) {
    state->ChangeGameState(GameState::GAME);
    game->ReloadScene(false);
    // The step lets the reload take place. After it, game and state point to the new scene's
    // managers, which the next round uses.
    StepFrames(1);
  }
  EXPECT_EQ(GameManager::GameAdsCount(), before + 3);
  EXPECT_EQ(game->LaunchedLevel(), 1);
  // A scene opened otherwise starts with no replay.
  Host().Scenes().Load(1);
  StepFrames(1);
  // -1 means that no level was launched for a replay.
  EXPECT_EQ(game->LaunchedLevel(), -1);
}

TEST_F(GameManagerFixture, QuittingSendsTheLevelItWasOn) {
  Make();
  game->SetCurrentLevel(5);
  Host().Quit();
  EXPECT_EQ(product.back()["event"], "App_Close_Level");
  EXPECT_EQ(product.back()["props"]["Level_Number"], 6);
}

}  // namespace

namespace {

// Level numbers and coins as a damaged save or an older build may hold them: read as the number
// they mean, clamped, never written back until the game changes them itself.
TEST_F(GameManagerFixture, OddStoredNumbersAreReadSensiblyAndKeptUntilTheGameWritesItsOwn) {
  // One pair of stored values, of whatever type, and the numbers the game should read from them.
  struct Case {
    const char* name;
    engine::StoreValue level;
    engine::StoreValue currency;
    int readLevel;
    int readCurrency;
  };
  // Floats lose their fraction (7.9 gives 7), spaces around digits are ignored, and text without a
  // number reads as 0. Levels are held between 0 and kMaxLevelNumber, while coins may be negative
  // and stop only at the limits of int. The lowest int is written as a subtraction because
  // 2147483648 does not fit in an int literal.
  const Case cases[] = {
      {"the int limit", 2147483647, 5, kMaxLevelNumber, 5},
      {"negative", -4, -3, 0, -3},
      {"numbers as strings", std::string(" 12 "), std::string("40"), 12, 40},
      {"strings that are no numbers", std::string("twelve"), std::string(""), 0, 0},
      {"floats", 7.9f, 12.5f, 7, 12},
      {"floats beyond the int range", 1e30f, -1e30f, kMaxLevelNumber, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture and would otherwise still hold the events of the case
    // before.
    analytics.clear();
    Make([&c](engine::PersistentStore& store) {
      std::visit([&store](const auto& v) { Set(store, "LEVEL_ID", v); }, c.level);
      std::visit([&store](const auto& v) { Set(store, "Currency", v); }, c.currency);
    });
    EXPECT_EQ(game->CurrentLevel(), c.readLevel);
    EXPECT_EQ(game->Currency(), c.readCurrency);
    // Reading wrote nothing back.
    EXPECT_EQ(Host().Store().Values().at("LEVEL_ID"), c.level);
    EXPECT_EQ(Host().Store().Values().at("Currency"), c.currency);

    state->ChangeGameState(GameState::GAME);
    state->ChangeGameState(GameState::SUCCESS);
    // The event's number is not clamped: at the highest level it is kMaxLevelNumber + 1, although
    // the saved level cannot go that far.
    EXPECT_EQ(analytics.back()["p2"], "Level_" + std::to_string(c.readLevel + 1));
    // Normally level 12 gives 13 and marks 12. At the limit the saved level stays at
    // kMaxLevelNumber, so the mark falls on the number below it.
    const int won = std::min(c.readLevel + 1, kMaxLevelNumber);
    EXPECT_EQ(Stored("LEVEL_ID"), won);
    EXPECT_EQ(Stored("LevelCompleted" + std::to_string(won - 1)), 1);
  }
}

}  // namespace
