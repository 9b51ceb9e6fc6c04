// The level choice over the tutorial and looping lists, bans, and when the entry scene loads.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "levels/AdvancedEntryLoader.h"
#include "levels/Remote.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

// Opens the protected choice for the table below.
class LoaderProbe : public AdvancedEntryLoader {
 public:
  using AdvancedEntryLoader::GetScenePath;
  using AdvancedEntryLoader::IsLevelBanned;
};

LevelPipelineScriptable Pipeline(int tutorials, int loops) {
  LevelPipelineScriptable p;
  p.ReloadSameScene = false;
  for (int i = 0; i < tutorials; ++i)
    p.TutorialScenes.push_back({"scenes/t/Tutorial" + std::to_string(i) + ".scene"});
  for (int i = 0; i < loops; ++i)
    p.LoopingScenes.push_back({"scenes/l/Level" + std::to_string(i) + ".scene"});
  return p;
}

class EntryLoader : public testing_support::HostFixture {
 protected:
  testing_support::TempFolder data;
  Remote* remote = nullptr;

  // An entry scene with a Remote (when asked) and a level scene for every path the tests use.
  void Make(bool withRemote, bool noRemoteConfig = false) {
    engine::BuildList list;
    list.Add("scenes/Entry.scene", [this, withRemote](engine::Scene& s) {
      if (withRemote) remote = &s.CreateObject("Remote").AddComponent<Remote>();
    });
    for (int i = 0; i < 3; ++i)
      list.Add("scenes/t/Tutorial" + std::to_string(i) + ".scene", nullptr);
    for (int i = 0; i < 4; ++i)
      list.Add("scenes/l/Level" + std::to_string(i) + ".scene", nullptr);
    engine::HostOptions options;
    options.dataFolder = data.Path();
    // An assets folder without a remote configuration: the service is never ready.
    if (noRemoteConfig) options.assetsFolder = data.Path();
    MakeHost(std::move(list), std::move(options)).Start(0);
  }
};

TEST_F(EntryLoader, TutorialsOnceThenTheLoopingScenesForEver) {
  Make(false);
  const LevelPipelineScriptable p = Pipeline(3, 4);
  const std::pair<int, const char*> cases[] = {
      {0, "Tutorial0"}, {2, "Tutorial2"}, {3, "Level0"},
      {6, "Level3"},    {7, "Level0"},    {12, "Level1"},
  };
  for (const auto& [level, name] : cases) {
    EXPECT_EQ(engine::Scene::NameOf(LoaderProbe::GetScenePath(p, level)), name)
        << "level " << level;
  }
  engine::LogCapture log;
  LoaderProbe::GetScenePath(p, 7);
  EXPECT_TRUE(
      log.Contains("AdvancedEntryLoader : loading Looping (With loop) scene , current index "
                   ":7, LoopingScenes count : 4, scenes/l/Level0.scene"));
}

TEST_F(EntryLoader, BannedScenesLeaveBothListsByTheirBareName) {
  data.Write("remote_config.json",
             R"({"banned_lvl1": "Level1,Tutorial1", "banned_lvl2": " Level3"})");
  Make(true);
  StepFrames(2);  // the service is ready from the first frame; the remote copies the values
  ASSERT_NE(Remote::Instance(), nullptr);
  EXPECT_EQ(remote->Value("banned_lvl1"), "Level1,Tutorial1");
  EXPECT_TRUE(LoaderProbe::IsLevelBanned("scenes/l/Level1.scene"));
  EXPECT_FALSE(LoaderProbe::IsLevelBanned("scenes/l/Level2.scene"));
  // Names are compared exactly: a leading space bans nothing.
  EXPECT_FALSE(LoaderProbe::IsLevelBanned("scenes/l/Level3.scene"));
  const LevelPipelineScriptable p = Pipeline(3, 4);
  // Later scenes shift down: level 1 is now the third tutorial, level 3 the second looping one.
  EXPECT_EQ(engine::Scene::NameOf(AdvancedEntryLoader::GetScenePath(p, 1)), "Tutorial2");
  EXPECT_EQ(engine::Scene::NameOf(AdvancedEntryLoader::GetScenePath(p, 3)), "Level2");
}

TEST_F(EntryLoader, WithNoLoopingSceneLeftTheLastTutorialStays) {
  Make(false);
  engine::LogCapture log;
  EXPECT_EQ(engine::Scene::NameOf(LoaderProbe::GetScenePath(Pipeline(2, 0), 5)), "Tutorial1");
  EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
}

// Bans that would leave a list empty are a mistake in the remote values: the list is kept whole
// and that is said once, however often a level is chosen.
TEST_F(EntryLoader, BansThatCoverAWholeListAreIgnoredWithOneWarning) {
  data.Write("remote_config.json",
             R"({"banned_lvl1": "Tutorial0,Tutorial1,Tutorial2", "banned_lvl2": "Level2"})");
  Make(true);
  StepFrames(2);
  engine::LogCapture log;
  const LevelPipelineScriptable p = Pipeline(3, 4);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(engine::Scene::NameOf(AdvancedEntryLoader::GetScenePath(p, 1)), "Tutorial1");
    EXPECT_EQ(engine::Scene::NameOf(AdvancedEntryLoader::GetScenePath(p, 5)), "Level3");
  }
  std::vector<std::string> warnings;
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("the remote bans cover every scene of the list starting with "
                             "scenes/t/Tutorial0.scene; they are ignored for that list"),
            std::string::npos)
      << warnings[0];
}

// A level that cannot be opened is asked for once after the timeout, not on every step.
TEST_F(EntryLoader, AFailedLoadIsNotRetriedOnEveryStep) {
  Make(true, true);
  auto vars = std::make_shared<LevelingVariablesBase>();
  vars->LevelPipeline = Pipeline(0, 0);
  vars->LevelPipeline.LoopingScenes.push_back({"scenes/l/Missing.scene"});
  Host()
      .Scenes()
      .Active()
      ->CreateObject("Loader")
      .AddComponent<AdvancedEntryLoader>()
      ._levelVariable = vars;
  engine::LogCapture log;
  StepSeconds(20);
  EXPECT_EQ(Host().Scenes().Active()->Name(), "Entry");
  EXPECT_LE(log.Lines().size(), 6u);
}

TEST_F(EntryLoader, WithoutARemoteItLoadsOnItsFirstFrame) {
  Make(false);
  auto vars = std::make_shared<LevelingVariablesBase>();
  vars->LevelPipeline = Pipeline(3, 4);
  Host().Store().SetInt("LEVEL_ID", 4);
  Host()
      .Scenes()
      .Active()
      ->CreateObject("Loader")
      .AddComponent<AdvancedEntryLoader>()
      ._levelVariable = vars;
  StepFrames(1);
  EXPECT_EQ(Host().Scenes().Active()->Name(), "Level1");
}

TEST_F(EntryLoader, WithNoRemoteConfigurationTheLevelOpensAfterTheTimeout) {
  Make(true, true);
  auto vars = std::make_shared<LevelingVariablesBase>();
  vars->LevelPipeline = Pipeline(3, 4);
  Host()
      .Scenes()
      .Active()
      ->CreateObject("Loader")
      .AddComponent<AdvancedEntryLoader>()
      ._levelVariable = vars;
  StepSeconds(4.9);
  EXPECT_EQ(Host().Scenes().Active()->Name(), "Entry");
  EXPECT_EQ(remote->Value("banned_lvl1"), "None");
  StepSeconds(0.2);
  EXPECT_EQ(Host().Scenes().Active()->Name(), "Tutorial0");
  // The remote survived the load.
  EXPECT_EQ(Remote::Instance(), remote);
}

TEST_F(EntryLoader, ReloadingTheSameSceneOpensTheFirstSceneIndex) {
  Make(false);
  auto vars = std::make_shared<LevelingVariablesBase>();
  vars->LevelPipeline.ReloadSameScene = true;
  Host().Store().SetInt("LEVEL_ID", 6);
  Host()
      .Scenes()
      .Active()
      ->CreateObject("Loader")
      .AddComponent<AdvancedEntryLoader>()
      ._levelVariable = vars;
  StepFrames(1);
  EXPECT_EQ(Host().Scenes().Active()->BuildIndex(), 1);
}

TEST_F(EntryLoader, BonusScenesPreferTheFirstUnplayedFromTheIndex) {
  Make(false);
  LevelPipelineScriptable p;
  for (int i = 0; i < 4; ++i)
    p.BonusScenes.push_back({"scenes/b/Bonus" + std::to_string(i) + ".scene"});
  engine::PersistentStore& store = Host().Store();
  for (int i = 0; i < 4; ++i)
    store.SetInt(p.BonusScenes[i].scenePath + "_played", 1);
  EXPECT_TRUE(p.AreAllBonusScenesPlayed());
  EXPECT_EQ(p.GetBonusSceneIndex(5), 1);  // all played: 5 mod 4
  store.SetInt(p.BonusScenes[2].scenePath + "_played", 0);
  EXPECT_EQ(p.GetBonusSceneIndex(5), 2);
  EXPECT_EQ(p.GetBonusScenePath(3), p.BonusScenes[2].scenePath);  // none from 3 on: from the start
  EXPECT_EQ(LevelPipelineScriptable{}.GetBonusSceneIndex(3), 0);
  EXPECT_TRUE(LevelPipelineScriptable{}.AreAllBonusScenesPlayed());
}

}  // namespace
