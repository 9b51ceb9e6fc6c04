// The views' fades, frame by frame: timing, snapping a running fade, time scale 0.
#include <gtest/gtest.h>

#include <vector>

#include "core/View.h"
#include "support/HostFixture.h"

namespace {

class TestView : public View<TestView> {
 public:
  std::vector<bool> completed;

 protected:
  void OnFadeComplete(bool inOrOut) override { completed.push_back(inOrOut); }
};

class ViewFade : public testing_support::HostFixture {
 protected:
  TestView* view = nullptr;
  engine::GroupAlpha* group = nullptr;

  void SetUp() override {
    frameSeconds = 0.05;  // four frames per 0.2 s fade
    engine::BuildList list;
    list.Add("scenes/test/View.scene", [this](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("View");
      group = &o.AddComponent<engine::GroupAlpha>();
      view = &o.AddComponent<TestView>();
      view->m_ViewGroup = group;
    });
    MakeHost(std::move(list)).Start(0);
    view->Init();
  }

  std::vector<float> AlphasOver(int frames) {
    std::vector<float> alphas;
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      alphas.push_back(group->alpha);
    }
    return alphas;
  }
};

void ExpectAlphas(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i + 1;
  }
}

TEST_F(ViewFade, InitHidesAndAnInstantShowDisplaysAtOnce) {
  EXPECT_EQ(group->alpha, 0.f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksInput);
  view->Show(true);
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_TRUE(group->interactable && group->blocksInput && view->IsDisplayed());
  EXPECT_TRUE(view->completed.empty());  // instant: no completion callback
}

TEST_F(ViewFade, AFadeInTakesItsTimeAndEachFrameUsesTheTimeMeasuredBefore) {
  StepFrames(1);  // past the first frame, so the view's own frame callback runs
  view->Show(false);
  // Frame 1 sets the start alpha and measures 0.05 s; the alpha trails one frame behind.
  ExpectAlphas(AlphasOver(6), {0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f});
  EXPECT_EQ(view->completed, std::vector<bool>{true});
  EXPECT_TRUE(group->interactable);
}

TEST_F(ViewFade, HidingHalfWayThroughAFadeInSnapsItThenFadesOutFully) {
  StepFrames(1);
  view->Show(false);
  AlphasOver(3);  // alpha 0.5, the time measured 0.15 s
  ASSERT_NEAR(group->alpha, 0.5f, 1e-4f);
  view->Hide(false);
  EXPECT_EQ(group->alpha, 1.f);  // snapped to its end, without a completion callback
  EXPECT_TRUE(view->completed.empty());
  ExpectAlphas(AlphasOver(6), {1.f, 0.75f, 0.5f, 0.25f, 0.f, 0.f});
  EXPECT_EQ(view->completed, std::vector<bool>{false});
  EXPECT_FALSE(view->IsDisplayed());
}

TEST_F(ViewFade, AShowFromFullAlphaNotYetDisplayedCompletesOnTheNextFrame) {
  StepFrames(1);
  group->alpha = 1.f;
  view->Show(false);
  StepFrames(1);
  EXPECT_EQ(view->completed, std::vector<bool>{true});
  EXPECT_TRUE(view->IsDisplayed());
}

TEST_F(ViewFade, NothingMovesAtTimeScaleZero) {
  StepFrames(1);
  Host().Time().SetTimeScale(0.f);
  view->Show(false);
  ExpectAlphas(AlphasOver(10), std::vector<float>(10, 0.f));
  EXPECT_TRUE(view->IsFading());
}

}  // namespace
