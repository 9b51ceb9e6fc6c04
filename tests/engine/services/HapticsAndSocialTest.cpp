// Haptics reach the rumble and the event by pattern; the social SDK initialises once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/services/Services.h"

namespace {

// Stands in for the device and notes the name of each pattern it is given. The list belongs to the
// test and is held by pointer, so it must exist for as long as Rumble can be called.
class FakeRumble : public engine::IRumble {
 public:
  explicit FakeRumble(std::vector<std::string>& felt) : m_Felt(&felt) {}
  void Rumble(engine::HapticPattern pattern) override {
    m_Felt->emplace_back(engine::HapticPatternName(pattern));
  }

 private:
  std::vector<std::string>* m_Felt;
};

TEST(Haptics, EachPatternReachesTheRumbleAndTheEvent) {
  engine::Services services(std::nullopt, engine::DefaultAssetsFolder());
  std::vector<std::string> felt, heard;
  // Haptics takes ownership of the rumble, so the test reads the result through felt and keeps no
  // pointer to the fake.
  services.Haptics().SetRumble(std::make_unique<FakeRumble>(felt));
  services.Haptics().OnPlay.Subscribe([&](engine::HapticPattern pattern) {
    heard.emplace_back(engine::HapticPatternName(pattern));
  });
  for (const auto pattern : {engine::HapticPattern::LightImpact, engine::HapticPattern::RigidImpact,
                             engine::HapticPattern::Success}) {
    services.Haptics().Play(pattern);
  }
  const std::vector<std::string> expected = {"light_impact", "rigid_impact", "success"};
  // The two lists are compared separately: each has the patterns in order of play, but which of
  // the two hears a pattern first is left open.
  EXPECT_EQ(felt, expected);
  EXPECT_EQ(heard, expected);
}

TEST(SocialSdk, InitialisesOnce) {
  engine::Services services(std::nullopt, engine::DefaultAssetsFolder());
  // Made after the services, so only the Initialise calls are counted.
  engine::LogCapture log;
  EXPECT_FALSE(services.Social().IsInitialised());
  services.Social().Initialise();
  services.Social().Initialise();
  EXPECT_TRUE(services.Social().IsInitialised());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "social SDK initialised"), 1u);
  // The second call is silent: it adds no line at any level.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
