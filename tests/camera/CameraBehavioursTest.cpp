// The camera behaviours in one scene on the host's frame: framing that widens until the points fit
// and remembers its zoom, the pose chosen by the screen's shape, the speed-dependent follow, the
// switcher, the lens copier and the billboard.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "camera/BillBoard.h"
#include "camera/CameraAutoFocus.h"
#include "camera/CameraAutoSwitch.h"
#include "camera/CameraSpeedBehavior.h"
#include "camera/CameraSwitcher.h"
#include "camera/CopyFOV.h"
#include "engine/camera/CameraBrain.h"
#include "engine/log/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

using engine::SceneObject;

class TestSwitcher : public CameraSwitcher {
 public:
  void Use(std::vector<engine::Ref<engine::VirtualCamera>> cameras) { _cameras = std::move(cameras); }
};

class CameraBehavioursTest : public testing_support::HostFixture {
 protected:
  void Build(glm::ivec2 screen = {1080, 1920}) {
    engine::BuildList list;
    list.Add("scenes/test/Cameras.scene", [this](engine::Scene& s) {
      // The framing: a rig with its own lens between a close and a wide pose, two points 3 m to
      // either side of the line it looks along.
      SceneObject& rig = s.CreateObject("Rig");
      rig.GetTransform().SetPosition({0.f, 0.f, -1.f});
      rigCamera = &rig.AddComponent<engine::Camera>();
      rigCamera->depth = -1.f;  // not the main camera
      SceneObject& close = s.CreateObject("Close");
      close.GetTransform().SetPosition({0.f, 0.f, -2.f});
      SceneObject& wide = s.CreateObject("Wide");
      wide.GetTransform().SetPosition({0.f, 0.f, -20.f});
      bounds = &s.CreateObject("Bounds").AddComponent<CameraBounds>();
      for (float x : {-3.f, 3.f}) {
        SceneObject& p = s.CreateObject("Point");
        p.GetTransform().SetPosition({x, 0.f, 0.f});
        bounds->_boundsObject.emplace_back(p);
      }
      focus = &rig.AddComponent<CameraAutoFocus>();
      focus->_bounds = bounds;
      focus->_cam = rigCamera;
      focus->_camTransform = &rig;
      focus->_closeCamTransform = &close;
      focus->_largeCamTransform = &wide;
      focus->SetEnabled(focusOn);

      // The screen's shape picks the overview's pose.
      SceneObject& main = s.CreateObject("Main Camera");
      mainCamera = &main.AddComponent<engine::Camera>();
      main.AddComponent<engine::CameraBrain>();
      tall = &s.CreateObject("Tall");
      tall->GetTransform().SetPosition({0.f, 4.f, -8.f});
      tall->GetTransform().SetEulerAngles({30.f, 0.f, 0.f});
      shortPose = &s.CreateObject("Short");
      shortPose->GetTransform().SetPosition({0.f, 2.f, -4.f});
      shortPose->GetTransform().SetEulerAngles({10.f, 0.f, 0.f});
      overview = &s.CreateObject("Overview");
      overview->AddComponent<engine::VirtualCamera>();
      auto& autoSwitch = overview->AddComponent<CameraAutoSwitch>();
      autoSwitch._virtualCamera = overview;
      autoSwitch._cameraIphone11 = tall;
      autoSwitch._cameraIphone8 = shortPose;
      this->autoSwitch = &autoSwitch;

      // The switcher over three cameras.
      switcher = &s.CreateObject("Switcher").AddComponent<TestSwitcher>();
      std::vector<engine::Ref<engine::VirtualCamera>> cams;
      for (int i = 0; i < 3; ++i)
        cams.emplace_back(s.CreateObject("Cam").AddComponent<engine::VirtualCamera>());
      switcher->Use(cams);

      // The follow camera, 4 m behind and above a car.
      car = &s.CreateObject("Car");
      car->GetTransform().SetPosition({0.f, 0.f, 50.f});
      SceneObject& chase = s.CreateObject("Chase");
      chase.GetTransform().SetPosition({0.f, 3.f, 46.f});
      chase.AddComponent<engine::VirtualCamera>().priority = 0;
      speed = &chase.AddComponent<CameraSpeedBehavior>();
      speed->follow_Object = car;
      speed->lookAt_Object = car;
      speed->min_distance = 5.f;
      speed->max_distance = 10.f;

      // The lens copier and the billboard.
      SceneObject& overlay = s.CreateObject("Overlay");
      overlayCamera = &overlay.AddComponent<engine::Camera>();
      overlayCamera->depth = -2.f;
      auto& copy = overlay.AddComponent<CopyFOV>();
      copy.CamFrom = mainCamera;
      copy.CamTo = overlayCamera;
      board = &s.CreateObject("Board");
      board->GetTransform().SetPosition({0.f, 0.f, 10.f});
      board->AddComponent<BillBoard>();
    });
    engine::HostOptions options;
    options.screenSize = screen;
    MakeHost(std::move(list), std::move(options));
    Host().Start(0);
  }

  bool focusOn = false;
  engine::Camera* rigCamera = nullptr;
  engine::Camera* mainCamera = nullptr;
  engine::Camera* overlayCamera = nullptr;
  CameraBounds* bounds = nullptr;
  CameraAutoFocus* focus = nullptr;
  CameraAutoSwitch* autoSwitch = nullptr;
  SceneObject* tall = nullptr;
  SceneObject* shortPose = nullptr;
  SceneObject* overview = nullptr;
  TestSwitcher* switcher = nullptr;
  CameraSpeedBehavior* speed = nullptr;
  SceneObject* car = nullptr;
  SceneObject* board = nullptr;
};

TEST_F(CameraBehavioursTest, AutoFocusWidensFromTheCloseEndUntilThePointsFitThenRemembers) {
  focusOn = true;
  Build();
  ASSERT_FALSE(Host().Store().HasKey(CameraAutoFocus::kZoomKey));
  StepFrames(1);
  // First run: from the close end, and the first pose written is 0.05 of the way out.
  EXPECT_NEAR(focus->_cameraZoomAdvancement, 0.05f, 1e-6f);
  EXPECT_NEAR(focus->GetTransform().Position().z, -2.f - 18.f * 0.05f, 1e-4f);
  std::vector<float> zooms;
  while (!focus->Done() && zooms.size() < 100) {
    StepFrames(1);
    zooms.push_back(focus->_cameraZoomAdvancement);
  }
  ASSERT_TRUE(focus->Done());
  // 3 m must lie inside the middle 60 % of the width: 3 <= 0.6 d tan 30 x 0.5625, d >= 15.4 m,
  // which 0.75 of the way out (15.5 m) is the first step to reach.
  EXPECT_NEAR(focus->_cameraZoomAdvancement, 0.75f, 1e-4f);
  EXPECT_TRUE(focus->AreBoundsInVew());
  EXPECT_NEAR(Host().Store().GetFloat(CameraAutoFocus::kZoomKey), 0.75f, 1e-4f);
  for (std::size_t i = 1; i < zooms.size(); ++i) EXPECT_GE(zooms[i], zooms[i - 1]);

  // The next level starts from the stored zoom: its first step out goes on from there (the rig
  // stands at the scene's own pose until a step is taken).
  Host().Scenes().Load(0);
  StepFrames(1);
  StepFrames(1);
  EXPECT_NEAR(focus->_cameraZoomAdvancement, 0.8f, 1e-4f);
  EXPECT_NEAR(focus->GetTransform().Position().z, -2.f - 18.f * 0.8f, 1e-4f);
}

TEST_F(CameraBehavioursTest, APointBehindOrNearTheEdgeIsOutOfViewAndNoneIsInView) {
  Build();
  rigCamera->GetTransform().SetPosition({0.f, 0.f, -30.f});
  struct Case {
    glm::vec3 point;
    bool inView;
    bool tooCentred;
  };
  const std::vector<Case> cases = {
      {{0.f, 0.f, 0.f}, true, true},
      {{0.f, 0.f, -40.f}, false, false},  // behind the camera
      {{7.f, 0.f, 0.f}, false, true},     // inside 90 % but outside the 20 % margin
      {{0.f, 16.f, 0.f}, false, false},   // past the top 10 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x + c.point.y + c.point.z);
    bounds->_boundsObject.resize(1);
    bounds->_boundsObject[0]->GetTransform().SetPosition(c.point);
    engine::LogCapture log;
    EXPECT_EQ(focus->AreBoundsInVew(), c.inView);
    EXPECT_EQ(focus->AreBoundsTooCentered(), c.tooCentred);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, c.inView ? "All in view : True" : "All in view : False"), 1u);
  }
  bounds->_boundsObject.clear();
  EXPECT_TRUE(focus->AreBoundsInVew());
  EXPECT_TRUE(focus->AreBoundsTooCentered());
}

TEST_F(CameraBehavioursTest, TheScreensShapePicksOrBlendsThePose) {
  Build();
  struct Case {
    glm::ivec2 screen;
    float blend;
  };
  // 0.45 tall, 0.60 short, 0.508415 halfway between the thresholds.
  const std::vector<Case> cases = {
      {{900, 2000}, 0.f}, {{1200, 2000}, 1.f}, {{1016830, 2000000}, 0.5f}, {{540, 960}, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    EXPECT_NEAR(CameraAutoSwitch::BlendFor(c.screen), c.blend, 1e-5f);
    autoSwitch->ApplyFor(c.screen);
    const glm::vec3 expected =
        glm::mix(tall->GetTransform().Position(), shortPose->GetTransform().Position(), c.blend);
    const glm::vec3 p = overview->GetTransform().Position();
    EXPECT_NEAR(glm::length(p - expected), 0.f, 1e-4f);
    const float pitch = engine::EulerFromQuat(overview->GetTransform().Rotation()).x;
    EXPECT_NEAR(pitch, 30.f + (10.f - 30.f) * c.blend, 0.05f);
  }
}

TEST_F(CameraBehavioursTest, ATallScreenTakesTheTallPoseBeforeTheFirstFrame) {
  Build({1080, 2400});
  StepFrames(1);
  EXPECT_EQ(overview->GetTransform().Position(), tall->GetTransform().Position());
}

TEST_F(CameraBehavioursTest, TheSwitcherKeepsOneCameraLiveAndRefusesBadIndices) {
  Build();
  StepFrames(1);
  auto active = [this] {
    std::vector<bool> a;
    for (const auto& c : switcher->Cameras()) a.push_back(c->Object().ActiveSelf());
    return a;
  };
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
  switcher->SetCameraIndex(2);
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  for (int bad : {-1, 3}) {
    engine::LogCapture log;
    switcher->SetCameraIndex(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "CameraSwitch don't have a camera with index : " + std::to_string(bad)),
              1u);
    EXPECT_EQ(switcher->CurrentCamIndex(), 2);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));
  }
}

TEST_F(CameraBehavioursTest, TheFollowDistanceGrowsWithSpeedAndASmoothTransitionLastsFiveSeconds) {
  Build();
  const glm::vec3 back = glm::normalize(glm::vec3(0.f, 3.f, -4.f));
  StepSeconds(1.0);  // damping 0.5 a step: settled at the near distance
  EXPECT_NEAR(glm::length(speed->GetTransform().Position() - (glm::vec3(0, 0, 50) + back * 5.f)), 0.f, 1e-3f);
  speed->UpdateSpeedFactor(3.f);  // clamped to 1
  StepSeconds(1.0);
  EXPECT_NEAR(glm::length(speed->GetTransform().Position() - (glm::vec3(0, 0, 50) + back * 10.f)), 0.f, 1e-3f);
  EXPECT_EQ(speed->GetComponent<engine::VirtualCamera>()->lookAt.Get(), car);

  // 0.5 / 0.1 per second: the smoothing grows back to `damping` over 5 s of physics time.
  speed->PlaySmoothTransition();
  StepSeconds(4.9);
  EXPECT_TRUE(speed->InSmoothTransition());
  StepSeconds(0.2);
  EXPECT_FALSE(speed->InSmoothTransition());
}

TEST_F(CameraBehavioursTest, TheLensIsCopiedAndTheBoardFacesTheCamera) {
  Build();
  mainCamera->fieldOfView = 42.f;
  mainCamera->GetTransform().SetPosition({10.f, 0.f, 10.f});
  StepFrames(1);
  EXPECT_EQ(overlayCamera->fieldOfView, 42.f);
  const glm::vec3 forward = board->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.f, 1e-5f);
}

}  // namespace
