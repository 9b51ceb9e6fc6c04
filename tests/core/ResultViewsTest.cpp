// The result views' continue: timed or pressed, the success view leaves its scene once.
#include <gtest/gtest.h>

#include "core/FailureView.h"
#include "core/GameManager.h"
#include "core/GlobalStateManager.h"
#include "core/SuccessView.h"
#include "engine/log/Log.h"
#include "levels/DemoLevelingManager.h"
#include "support/HostFixture.h"

namespace {

// Puts both result views in a scene that reloads itself and counts the loads that follow from
// continuing. Pressing the button or waiting for the timer should each lead to a single load.
// Loading builds new views and sets the pointers again, so after a load they no longer refer to
// the views that were shown.
class ResultViews : public testing_support::HostFixture {
 protected:
  SuccessView* success = nullptr;
  FailureView* failure = nullptr;
  int loads = 0;

  void SetUp() override {
    engine::BuildList list;
    list.Add("scenes/test/Level.scene", [this](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Managers");
      o.AddComponent<GlobalStateManager>();
      auto vars = std::make_shared<DemoLevelingVariables>();
      // The list holds one scene, so continuing has to load that same scene again.
      vars->LevelPipeline.ReloadSameScene = true;
      o.AddComponent<DemoLevelingManager>().m_LevelingVariables = vars;
      o.AddComponent<GameManager>();
      success = &s.CreateObject("Success").AddComponent<SuccessView>();
      failure = &s.CreateObject("Failure").AddComponent<FailureView>();
      success->_timed = true;
      failure->_timed = true;
      success->Init();
      failure->Init();
    });
    MakeHost(std::move(list));
    Host().Scenes().OnSceneLoading.Subscribe([this](const engine::BuildList::Entry&) { ++loads; });
    Host().Start(0);
    // The first load was counted too, because the subscription comes before the start.
    loads = 0;
  }
};

TEST_F(ResultViews, APressBeforeTheTimerLeavesOnceAndCancelsTheTimer) {
  engine::LogCapture log;
  success->Show(false);
  StepFrames(10);
  success->OnContinueButton();
  success->OnContinueButton();  // a second press in the same frame is only logged
  // The logged flag tells whether the view had already continued: False for the first press, True
  // for the second.
  EXPECT_EQ(log.Count("Succes view : Continue !False"), 1u);
  EXPECT_EQ(log.Count("Succes view : Continue !True"), 1u);
  StepFrames(1);
  EXPECT_EQ(loads, 1);
  // Six seconds is longer than the 5.1 that let a timed view continue in the test below.
  StepSeconds(6.0);  // the timer of the old scene never fires
  EXPECT_EQ(loads, 1);
}

TEST_F(ResultViews, ATimedViewContinuesByItselfButNotWhileTimeStandsStill) {
  failure->Show(false);
  Host().Time().SetTimeScale(0.f);
  // The timer runs on scaled time, so ten seconds at scale 0 bring it no further.
  StepSeconds(10.0);
  EXPECT_EQ(loads, 0);
  Host().Time().SetTimeScale(1.f);
  // The wait starts from zero here, since nothing was counted while time stood still.
  StepSeconds(5.1);
  EXPECT_EQ(loads, 1);
}

}  // namespace
