// The leveling manager: the saved level, the forced level, and values looked up by level.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"

namespace {

// Runs a DemoLevelingManager in a one-scene host. The tests move it to a level with AtLevel, then
// ask it for values from steps built by Step.
class Leveling : public testing_support::HostFixture {
 protected:
  // Set by the scene's build function and owned by the scene object, so it is usable only once
  // SetUp has started the host.
  DemoLevelingManager* manager = nullptr;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Level.scene", [this](engine::Scene& s) {
      manager = &s.CreateObject("Leveling").AddComponent<DemoLevelingManager>();
      manager->m_LevelingVariables = std::make_shared<DemoLevelingVariables>();
      manager->m_LevelingVariables->TargetFrameRate = 30;
    });
    MakeHost(std::move(list)).Start(0);
  }

  // Stores the level, then runs Init, the same call that stands for a reload of the level in the
  // random test.
  void AtLevel(int level) {
    Host().Store().SetInt("LEVEL_ID", level);
    manager->SaveLevel(level);
    manager->Init();
  }
};

TEST_F(Leveling, AFreshInstallIsAtLevelZeroAndInitSetsTheFrameRate) {
  EXPECT_EQ(manager->GetLevel(), 0);
  manager->Init();
  EXPECT_EQ(manager->GetLevel(), 0);
  EXPECT_EQ(Host().Time().TargetFrameRate(), 30);
}

TEST_F(Leveling, AForcedLevelWinsButSavingStillStores) {
  manager->m_ForceLevel = true;
  manager->m_ForcedLevelNumber = 7;
  manager->SaveLevel(3);
  EXPECT_EQ(manager->GetLevel(), 7);
  EXPECT_EQ(Host().Store().GetInt("LEVEL_ID"), 3);
  // Nothing in the test flushes the store, so SaveLevel has to do it itself.
  EXPECT_FALSE(Host().Store().HasUnflushedChanges());
}

LevelingInts Step(int lower, std::vector<int> values, AccessMode access = AccessMode::ORDERED,
                  OrderingMode ordering = OrderingMode::LOOP) {
  LevelingInts step;
  step.LowerStepLevel = lower;
  step.AccessMode = access;
  step.OrderingMode = ordering;
  step.ContentArray = std::move(values);
  return step;
}

TEST_F(Leveling, StepsApplyFromTheirLowerLevelOn) {
  const std::vector<LevelingInts> steps = {Step(0, {1}), Step(5, {2}), Step(20, {3})};
  // The pairs 4 and 5, 19 and 20 sit on either side of a step's lower level. Level 99 shows that
  // the last step has no upper end.
  const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {19, 2}, {20, 3}, {99, 3}};
  for (const auto& [level, expected] : cases) {
    AtLevel(level);
    EXPECT_EQ(manager->GetStepValue(steps), expected) << "level " << level;
  }
}

TEST_F(Leveling, OrderedValuesCountFromTheStepsOwnFirstLevel) {
  struct Case {
    int level;
    OrderingMode ordering;
    int expected;
  };
  // The index is the level minus the step's lower level: 11 - 10 = 1 gives 101. At level 13 the
  // index 3 is past the three values, so LOOP wraps to 0 and gives 100, while KEEP_LAST_VALUE
  // stays at 102.
  const Case cases[] = {
      {10, OrderingMode::LOOP, 100},
      {11, OrderingMode::LOOP, 101},
      {12, OrderingMode::LOOP, 102},
      {13, OrderingMode::LOOP, 100},
      {13, OrderingMode::KEEP_LAST_VALUE, 102},
  };
  for (const Case& c : cases) {
    AtLevel(c.level);
    EXPECT_EQ(manager->GetStepValue(Step(10, {100, 101, 102}, AccessMode::ORDERED, c.ordering)),
              c.expected)
        << "level " << c.level;
  }
}

TEST_F(Leveling, MissingStepsAndValuesAreLoggedAndAnsweredWithTheFirst) {
  AtLevel(1);
  engine::LogCapture log;
  // Level 1 lies below the only step, which starts at 3. The search for a step fails first, then
  // the lookup of a value inside it, hence two log lines and the first value, 7.
  EXPECT_EQ(manager->GetStepValue(std::vector<LevelingInts>{Step(3, {7, 8, 9})}), 7);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text,
            "The leveling step for level 1 could not be found. The scene has been loaded with "
            "values from the first step.");
  EXPECT_EQ(log.Lines()[1].text, "The leveling value could not be found.");

  log.Clear();
  EXPECT_EQ(manager->GetStepValue(std::vector<LevelingInts>{}), 0);
  EXPECT_EQ(manager->GetStepValue(Step(0, {})), 0);
  EXPECT_TRUE(log.Contains("The leveling content array is null or empty."));
  EXPECT_TRUE(log.Contains("The leveling variables array for level 1 is null or empty."));

  // One element answers in every mode, even below its step, without a word.
  log.Clear();
  EXPECT_EQ(manager->GetStepValue(Step(5, {42}, AccessMode::RANDOM)), 42);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Leveling, RandomPicksRepeatEachTimeTheLevelIsPlayed) {
  const LevelingInts step = Step(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, AccessMode::RANDOM);
  std::vector<int> first, second;
  AtLevel(4);
  for (int i = 0; i < 8; ++i)
    first.push_back(manager->GetStepValue(step));
  // Disturbs the shared generator between the two runs. Init alone has to bring the same sequence
  // back for level 4.
  engine::Random::Shared().Seed(12345);
  manager->Init();  // a reload of the level
  for (int i = 0; i < 8; ++i)
    second.push_back(manager->GetStepValue(step));
  // Eight picks from ten values would agree by chance about once in 10^8 runs.
  EXPECT_EQ(first, second);
}

}  // namespace
