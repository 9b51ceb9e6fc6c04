// The placeholder scene list: the entry hands over to the playground, whose pretend level goes
// MAIN_MENU -> GAME -> SUCCESS on its timer, and whose spinners give each frame work to do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/demo/BuiltInScenes.h"
#include "app/demo/Spinner.h"
#include "core/GlobalStateManager.h"
#include "engine/host/Host.h"

namespace {

constexpr engine::Microseconds kStepUs = 100'000;

TEST(BuiltInScenes, EntryOpensThePlaygroundWhoseLevelEndsInSuccess) {
  engine::Host host({std::nullopt, demo::BuiltInScenes(), {1080, 1920}});
  std::vector<std::string> events;
  std::vector<engine::Microseconds> times;
  auto record = [&](std::string what) {
    events.push_back(std::move(what));
    times.push_back(host.Time().UnscaledTimeUs());
  };
  host.Scenes().OnSceneLoaded.Subscribe([&](engine::Scene& scene) {
    record(scene.Name());
    if (auto* manager = GlobalStateManager::Instance()) {
      manager->OnGameStateChanged.Subscribe([&](GameState state) { record(ToString(state)); });
    }
  });
  ASSERT_TRUE(host.Start(0));
  for (int i = 0; i < 80; ++i)
    host.StepFrame(kStepUs);

  ASSERT_THAT(events, testing::ElementsAre("Entry", "Playground", "GAME", "SUCCESS"));
  // The opener waits 1 s from its first frame, the level 2 s and 5 s from the playground's; the
  // frame a delay counts from is the scheduler's business, so allow one step either way.
  EXPECT_NEAR(times[1], 1'000'000, kStepUs);
  EXPECT_NEAR(times[2] - times[1], 2'000'000, kStepUs);
  EXPECT_NEAR(times[3] - times[1], 5'000'000, kStepUs);
  EXPECT_EQ(host.Store().GetInt("demo_runs"), 1);
}

TEST(BuiltInScenes, PlaygroundSpinnersTurnEveryFrame) {
  engine::Host host({std::nullopt, demo::BuiltInScenes(), {1080, 1920}});
  ASSERT_TRUE(host.Start("Playground"));
  std::vector<demo::Spinner*> spinners;
  host.Scenes().FindAll(spinners);
  ASSERT_GE(spinners.size(), 40u);
  const glm::quat before = spinners.back()->GetTransform().LocalRotation();
  host.StepFrame(kStepUs);
  host.StepFrame(kStepUs);
  EXPECT_NE(spinners.back()->GetTransform().LocalRotation(), before);
}

}  // namespace
