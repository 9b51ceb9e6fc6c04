// The difficulty ladder: held at its ends, moved by the win rate at its thresholds, refusing rungs
// off the ladder, and its rung kept in the store across a restart of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/IABase.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

struct Rung : IAProfileBase {
  float reactionSeconds = 1.f;
};

class Opponent : public IABase<Rung> {
 public:
  std::vector<Rung> profiles;
  std::string defaultProfile = "normal";
  float winRate = 0.5f;

  std::string Identifier() const override { return "rival"; }
  const std::vector<Rung>& Profiles() const override { return profiles; }
  std::string DefaultProfile() const override { return defaultProfile; }
  float RankUpWinRateThreshold() const override { return 0.7f; }
  float RankDownWinRateThreshold() const override { return 0.3f; }
  float WinRate() const override { return winRate; }
};

std::vector<Rung> Ladder(const std::vector<std::string>& names) {
  std::vector<Rung> rungs;
  for (const std::string& name : names) {
    Rung r;
    r.profileName = name;
    rungs.push_back(r);
  }
  return rungs;
}

class DifficultyLadderTest : public testing_support::HostFixture {
 protected:
  // A fresh host on `folder` (none: memory only), as a new session of the game would be.
  Opponent& Start(const std::optional<std::filesystem::path>& folder = std::nullopt) {
    TearDown();  // the last session ends (its store flushed) before the next one opens the folder
    engine::BuildList list;
    list.Add("scenes/test/Rival.scene", [this](engine::Scene& s) {
      opponent = &s.CreateObject("Rival").AddComponent<Opponent>();
      opponent->profiles = Ladder({"easy", "normal", "hard"});
    });
    engine::HostOptions options;
    options.dataFolder = folder;
    MakeHost(std::move(list), std::move(options));
    Host().Start(0);
    return *opponent;
  }
  int Stored() { return IALadder::GetSavedDifficulty("rival"); }

  Opponent* opponent = nullptr;
};

TEST_F(DifficultyLadderTest, TheLadderIsHeldAtItsEnds) {
  struct Case {
    int rungs;
    int from;
    bool up;
    int expected;
  };
  const std::vector<Case> cases = {
      {1, 0, true, 0}, {1, 0, false, 0},  // a ladder of one rung goes nowhere
      {3, 2, true, 2}, {3, 0, false, 0},  // the top and the bottom hold
      {3, 1, true, 2}, {3, 1, false, 0},
  };
  Opponent& rival = Start();
  for (const Case& c : cases) {
    rival.profiles = Ladder(std::vector<std::string>{"easy", "normal", "hard"});
    rival.profiles.resize(static_cast<std::size_t>(c.rungs));
    rival.SetDifficulty(c.from, false);
    if (c.up) {
      rival.NextDifficulty(true);
    } else {
      rival.PreviousDifficulty(true);
    }
    EXPECT_EQ(rival.Difficulty(), c.expected) << c.rungs << " rungs, from " << c.from;
    EXPECT_EQ(rival.Profile()->profileName, rival.profiles[c.expected].profileName);
    EXPECT_EQ(Stored(), c.expected);
  }
}

TEST_F(DifficultyLadderTest, TheWinRateMovesOneRungAtTheThresholds) {
  struct Case {
    float winRate;
    int expected;  // from rung 1 (thresholds 0.3 and 0.7)
  };
  const std::vector<Case> cases = {
      {0.7f, 2},  // equal to the rank-up threshold: up
      {0.3f, 1},  // equal to the rank-down threshold: stays
      {0.29f, 0}, {0.5f, 1}, {1.f, 2},
  };
  Opponent& rival = Start();
  for (const Case& c : cases) {
    rival.SetDifficulty(1, false);
    engine::Store().DeleteAll();
    rival.winRate = c.winRate;
    rival.UpdateRank();
    EXPECT_EQ(rival.Difficulty(), c.expected) << c.winRate;
    // Only a move is saved.
    EXPECT_EQ(Stored(), c.expected == 1 ? -1 : c.expected) << c.winRate;
  }
}

TEST_F(DifficultyLadderTest, ARungOffTheLadderThrowsAndChangesNothing) {
  Opponent& rival = Start();
  rival.SetDifficulty(1, true);
  for (const int bad : {-1, 3}) {
    try {
      rival.SetDifficulty(bad, true);
      ADD_FAILURE() << bad << " was taken";
    } catch (const IAError& e) {
      EXPECT_EQ(std::string(e.what()),
                "Difficulty " + std::to_string(bad) + " is not a valid difficulty for IA rival");
    }
    EXPECT_EQ(rival.Difficulty(), 1);
    EXPECT_EQ(rival.Profile()->profileName, "normal");
    EXPECT_EQ(Stored(), 1);
  }
  EXPECT_EQ(IALadder::GetDefaultDifficultyFromProfile(rival.profiles, "hard"), 2);
  EXPECT_THROW(IALadder::GetDefaultDifficultyFromProfile(rival.profiles, "Hard"), IAError);
}

TEST_F(DifficultyLadderTest, AnUnknownProfileNameIsLoggedAndIgnored) {
  Opponent& rival = Start();
  rival.SetDifficulty(2, true);
  engine::LogCapture log;
  rival.SetDifficultyFromProfileName("impossible", true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "No profile name found with name impossible"), 1u);
  EXPECT_EQ(rival.Difficulty(), 2);
  // A known name without saving moves the rung but not the stored one.
  rival.SetDifficultyFromProfileName("easy", false);
  EXPECT_EQ(rival.Difficulty(), 0);
  EXPECT_EQ(Stored(), 2);
}

TEST_F(DifficultyLadderTest, TheRungOutlivesARestart) {
  testing_support::TempFolder folder;
  {
    engine::LogCapture log;
    Opponent& first = Start(folder.Path());
    EXPECT_FALSE(first.Profile().has_value());
    first.RestoreDifficultyFromSave();  // first session: the default profile, saved
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "No difficulty has been saved for the IA with id rival. Maybe it's the "
                        "first session of the game"),
              1u);
    EXPECT_EQ(first.Difficulty(), 1);
    EXPECT_EQ(Stored(), 1);
    first.winRate = 0.9f;
    first.UpdateRank();
  }
  Opponent& second = Start(folder.Path());  // the first host is gone: its store was flushed
  EXPECT_EQ(Stored(), 2);
  second.RestoreDifficultyFromSave();
  EXPECT_EQ(second.Difficulty(), 2);
  EXPECT_EQ(second.Profile()->profileName, "hard");
}

TEST_F(DifficultyLadderTest, ADamagedSavedRungFallsBackToTheDefault) {
  Opponent& rival = Start();
  for (const bool asText : {false, true}) {
    if (asText) {
      engine::Store().SetString("IA_DIFFICULTY_rival", "hard");
    } else {
      engine::Store().SetInt("IA_DIFFICULTY_rival", 7);  // a longer ladder of an older build
    }
    engine::LogCapture log;
    rival.RestoreDifficultyFromSave();
    EXPECT_EQ(rival.Difficulty(), 1) << asText;
    EXPECT_EQ(Stored(), 1) << asText;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The saved difficulty of the IA with id rival is not on its ladder; its "
                        "default profile is used"),
              1u);
  }
}

}  // namespace
