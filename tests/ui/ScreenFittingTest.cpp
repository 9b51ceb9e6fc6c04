// Screen fitting in one scene on the host's frame: an element scaled once to the screen's shape,
// and a label kept over a scene object through the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRectangle.h"
#include "support/HostFixture.h"
#include "ui/ResolutionScaler.h"
#include "ui/UIFollowWorldPosition.h"

namespace {

using engine::SceneObject;

class ScreenFittingTest : public testing_support::HostFixture {
 protected:
  void Build(glm::ivec2 screen) {
    engine::BuildList list;
    list.Add("scenes/test/Fitting.scene", [this](engine::Scene& s) {
      camera = &s.CreateObject("Main Camera").AddComponent<engine::Camera>();
      body = &s.CreateObject("Body");
      body->GetTransform().SetPosition(kAtThreeQuarters);
      SceneObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      SceneObject& panel = s.CreateObject("Panel", &canvas);
      panel.AddComponent<engine::LayoutRectangle>();
      panel.GetTransform().SetLocalScale({2.f, 2.f, 1.f});
      scaler = &panel.AddComponent<ResolutionScaler>();
      SceneObject& name = s.CreateObject("Name", &canvas);
      label = &name.AddComponent<engine::LayoutRectangle>();
      label->size = {200.f, 60.f};
      name.AddComponent<engine::Label>().text = "Maya";
      follow = &name.AddComponent<UIFollowWorldPosition>();
      follow->worldObjectToFollow = body;
    });
    engine::HostOptions options;
    options.screenSize = screen;
    MakeHost(std::move(list), std::move(options));
    Host().Start(0);
    StepFrames(1);
  }

  // 10 m ahead, halfway from the centre to the top right corner of a 60-degree lens on a tall
  // 9:16 screen: viewport (0.75, 0.75).
  static inline const glm::vec3 kAtThreeQuarters{
      10.f * std::tan(glm::radians(30.f)) * 0.5625f * 0.5f,
      10.f * std::tan(glm::radians(30.f)) * 0.5f, 10.f};

  engine::Camera* camera = nullptr;
  SceneObject* body = nullptr;
  ResolutionScaler* scaler = nullptr;
  engine::LayoutRectangle* label = nullptr;
  UIFollowWorldPosition* follow = nullptr;
};

TEST_F(ScreenFittingTest, TheScaleFollowsTheScreensShapeUpToTheCap) {
  struct Case {
    glm::ivec2 screen;
    float factor;
  };
  const std::vector<Case> cases = {
      {{1080, 1920}, 0.55f / 0.5625f},
      {{1080, 2340}, (1080.f / 2340.f) / 0.5625f},
      {{1536, 2048}, 0.55f / 0.5625f},  // a tablet: capped
      {{540, 960}, 0.55f / 0.5625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.y);
    Build(c.screen);
    EXPECT_EQ(scaler->InitScale(), glm::vec3(2.f, 2.f, 1.f));
    EXPECT_NEAR(scaler->GetTransform().LocalScale().x, 2.f * c.factor, 1e-5f);
    EXPECT_NEAR(scaler->GetTransform().LocalScale().z, 1.f * c.factor, 1e-5f);
  }
  // Once only: a later change of the screen is ignored.
  Host().SetScreenSize({1080, 2400});
  StepFrames(2);
  EXPECT_NEAR(scaler->GetTransform().LocalScale().x, 2.f * 0.55f / 0.5625f, 1e-5f);
}

TEST_F(ScreenFittingTest, AZeroReferenceLeavesTheScaleWithAnError) {
  Build({1080, 1920});
  scaler->referenceResolution = {0.f, 0.f};
  engine::LogCapture log;
  EXPECT_EQ(scaler->FactorFor({1080, 1920}), 1.f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ScreenFittingTest, TheLabelStaysOverTheObjectOnEveryScreen) {
  for (glm::ivec2 screen : {glm::ivec2{1080, 1920}, glm::ivec2{540, 960}}) {
    SCOPED_TRACE(screen.x);
    Build(screen);
    EXPECT_NEAR(label->anchoredPosition.x, 0.25f * 1080.f, 0.01f);
    EXPECT_NEAR(label->anchoredPosition.y, 0.25f * 1920.f, 0.01f);
    const engine::Rect r = label->ScreenRect();
    const glm::vec3 over = camera->WorldToScreenPoint(body->GetTransform().Position());
    EXPECT_NEAR(r.x + r.width * 0.5f, over.x, 0.01f);
    EXPECT_NEAR(r.y + r.height * 0.5f, over.y, 0.01f);
  }
  // It follows a moving object at the next frame, and stays where it was with none.
  body->GetTransform().SetPosition({0.f, 0.f, 10.f});
  StepFrames(1);
  EXPECT_NEAR(label->anchoredPosition.x, 0.f, 1e-3f);
  EXPECT_NEAR(label->anchoredPosition.y, 0.f, 1e-3f);
  follow->worldObjectToFollow = nullptr;
  body->GetTransform().SetPosition(kAtThreeQuarters);
  StepFrames(1);
  EXPECT_NEAR(label->anchoredPosition.x, 0.f, 1e-3f);
}

TEST_F(ScreenFittingTest, AnObjectBehindTheCameraStillGivesAPosition) {
  Build({1080, 1920});
  body->GetTransform().SetPosition({1.f, 1.f, -10.f});
  StepFrames(1);
  EXPECT_TRUE(std::isfinite(label->anchoredPosition.x));
  EXPECT_TRUE(std::isfinite(label->anchoredPosition.y));
  EXPECT_LT(label->anchoredPosition.x, 0.f);  // mirrored, as the projection gives it
}

}  // namespace
