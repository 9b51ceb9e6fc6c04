// The main camera's shakes: fading and steady profiles, the profile table, pauses, and the shake
// following the brain's live virtual camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camera/MainCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

using engine::CameraNoise;
using engine::VirtualCamera;

class MainCameraTest : public testing_support::HostFixture {
 protected:
  MainCameraTest() {
    frameSeconds = 0.1;  // 100 000 us: ten frames are the profiles' second
    engine::BuildList list;
    list.Add("scenes/test/Cpr.scene", [this](engine::Scene& s) {
      engine::SceneObject& o = s.CreateObject("Main Camera");
      o.AddComponent<engine::Camera>();
      brain = &o.AddComponent<engine::CameraBrain>();
      brain->defaultBlendSeconds = 0.5f;
      main = &o.AddComponent<MainCamera>();
      main->m_VirtualCameraSystem = brain;
      main->m_DefaultShake = {"Default", std::make_shared<const ShakeProfile>()};
      main->m_AdditionalShakes = additional;
      chest = &MakeStep(s, "Chest Compressions", 10);
      airway = &MakeStep(s, "Airway", 20);
      airway->SetEnabled(false);
    });
    m_List = std::move(list);
  }

  void Start() {
    MakeHost(std::move(m_List));
    Host().Start(0);
    Step();  // the brain cuts to the first step's camera and tells the main camera
  }

  static VirtualCamera& MakeStep(engine::Scene& s, const char* name, int priority) {
    engine::SceneObject& o = s.CreateObject(name);
    auto& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    o.AddComponent<CameraNoise>();
    return v;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      engine::CameraBrain::UpdateAll(Host().Scenes(), Host().Time());
    }
  }

  static const CameraNoise& Noise(const VirtualCamera* v) {
    return *v->GetComponent<CameraNoise>();
  }

  std::vector<MainCamera::ShakeProfileID> additional;
  engine::CameraBrain* brain = nullptr;
  MainCamera* main = nullptr;
  VirtualCamera* chest = nullptr;
  VirtualCamera* airway = nullptr;

 private:
  engine::BuildList m_List;
};

TEST_F(MainCameraTest, AFadingShakeDiesAwayLinearlyOverItsDuration) {
  Start();
  ASSERT_EQ(main->ShakenCamera(), chest);
  ASSERT_EQ(main->Camera(), brain->GetComponent<engine::Camera>());
  main->Shake();
  // The gains are set at once, before any frame.
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.1f);
  EXPECT_EQ(Noise(chest).frequencyGain, 3.f);
  // Each frame sets the gains from the time before it, then counts it: the sixth frame is the one
  // that starts at half a second.
  Step(6);
  EXPECT_NEAR(Noise(chest).amplitudeGain, 0.05f, 1e-5f);
  EXPECT_NEAR(Noise(chest).frequencyGain, 1.5f, 1e-4f);
  Step(6);
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
  EXPECT_EQ(Noise(chest).frequencyGain, 0.f);
  EXPECT_FALSE(main->HasToShake());
}

TEST_F(MainCameraTest, ASteadyShakeKeepsItsGainsForTheWholeDurationThenStops) {
  additional = {
      {"Steady", std::make_shared<const ShakeProfile>(ShakeProfile{1.f, 0.1f, 3.f, false})}};
  Start();
  main->Shake("Steady");
  for (int frame = 1; frame <= 10; ++frame) {
    Step();
    SCOPED_TRACE(frame);
    ASSERT_EQ(Noise(chest).amplitudeGain, 0.1f);
    ASSERT_EQ(Noise(chest).frequencyGain, 3.f);
  }
  Step(2);
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
  EXPECT_EQ(Noise(chest).frequencyGain, 0.f);
}

TEST_F(MainCameraTest, RepeatedIdsAreSkippedWithOneWarningEach) {
  const auto first = std::make_shared<const ShakeProfile>(ShakeProfile{2.f, 0.4f, 5.f, false});
  const auto second = std::make_shared<const ShakeProfile>(ShakeProfile{9.f, 0.9f, 9.f, false});
  additional = {{"Miss", first}, {"Miss", second}};
  engine::LogCapture log;
  Start();
  const std::string warning =
      "The Shake Profile \"Miss\" can't be added because the profile list already contains this ID";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, warning), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(main->Profiles().size(), 2u);
  EXPECT_EQ(main->Profiles().at("Miss"), first);

  // Init again finds the same table and says it once more, not twice.
  log.Clear();
  main->m_AdditionalShakes.push_back({"Default", second});  // the default is never replaced
  main->Init();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, warning), 1u);
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(main->Profiles().at("Default"), main->m_DefaultShake.Profile);

  main->Shake("Miss");
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.4f);
}

TEST_F(MainCameraTest, UnknownIdsDoNothingAndANewShakeReplacesTheRunningOne) {
  additional = {
      {"Long", std::make_shared<const ShakeProfile>(ShakeProfile{5.f, 0.7f, 1.f, false})}};
  Start();
  main->Shake("Nope");
  EXPECT_FALSE(main->HasToShake());
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);

  main->Shake("Long");
  Step(3);
  main->Shake();  // the default, a second long, from its own start
  EXPECT_EQ(main->ElapsedTime(), 0.f);
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.1f);
  Step(12);
  EXPECT_FALSE(main->HasToShake());
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
}

TEST_F(MainCameraTest, TimeScaleZeroFreezesARunningShake) {
  Start();
  main->Shake();
  Step(3);
  const float elapsed = main->ElapsedTime();
  Host().Time().SetTimeScale(0.f);
  Step();  // catches the gains up with the time already counted
  const float amplitude = Noise(chest).amplitudeGain;
  EXPECT_NEAR(amplitude, 0.07f, 1e-6f);
  Step(30);
  EXPECT_EQ(main->ElapsedTime(), elapsed);
  EXPECT_EQ(Noise(chest).amplitudeGain, amplitude);
  EXPECT_TRUE(main->HasToShake());
  Host().Time().SetTimeScale(1.f);
  Step(9);
  EXPECT_FALSE(main->HasToShake());
}

TEST_F(MainCameraTest, TheShakeMovesToTheNewLiveCamera) {
  Start();
  main->Shake();
  Step(2);
  ASSERT_GT(Noise(chest).amplitudeGain, 0.f);
  airway->SetEnabled(true);
  Step();
  EXPECT_EQ(brain->LiveCamera(), airway);
  EXPECT_EQ(main->ShakenCamera(), airway);
  EXPECT_EQ(main->NoiseModule(), airway->GetComponent<CameraNoise>());
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
  EXPECT_EQ(Noise(chest).frequencyGain, 0.f);
  EXPECT_FALSE(main->HasToShake());

  main->Shake();
  EXPECT_EQ(Noise(airway).amplitudeGain, 0.1f);
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
  Step(2);
  EXPECT_GT(Noise(airway).amplitudeGain, 0.f);
  EXPECT_EQ(Noise(chest).amplitudeGain, 0.f);
}

TEST_F(MainCameraTest, AGoneMainCameraNoLongerListensToTheBrain) {
  Start();
  engine::Destroy(*main);
  Step();  // freed at the end of this frame
  EXPECT_FALSE(brain->OnLiveCameraChanged.HasSubscribers());
  airway->SetEnabled(true);
  Step();  // a change with nobody to tell (address sanitizer: no use of the freed component)
  EXPECT_EQ(brain->LiveCamera(), airway);
}

TEST_F(MainCameraTest, NothingShakesWithoutALiveCameraWithNoise) {
  Start();
  chest->SetEnabled(false);
  Step();
  EXPECT_EQ(main->ShakenCamera(), nullptr);
  main->Shake();
  Step(20);
  // Nothing counts the shake down while there is nothing to shake.
  EXPECT_TRUE(main->HasToShake());
  EXPECT_EQ(main->ElapsedTime(), 0.f);
}

}  // namespace
