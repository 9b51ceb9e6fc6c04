// Audio sources headless: what reaches the audio hook, and how long a sound counts as playing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AudioEvents.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/SoundTable.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "support/HostFixture.h"

namespace {

class AudioSourceTest : public testing_support::HostFixture {
 protected:
  AudioSourceTest() {
    frameSeconds = 0.1;
    m_Subscription = engine::AudioEvents::OnPlay().Subscribe(
        [this](const engine::SoundCall& call) { heard.emplace_back(call.name, call.volume); });
    engine::BuildList list;
    list.Add("scenes/test/Ambulance.scene", [this](engine::Scene& scene) {
      source = &scene.CreateObject("Siren").AddComponent<engine::AudioSource>();
    });
    MakeHost(std::move(list));
    Host().Start(0);
    StepFrames(1);
  }
  ~AudioSourceTest() override {
    engine::AudioEvents::OnPlay().Unsubscribe(m_Subscription);
    engine::SoundTable::Clear();
  }

  engine::AudioSource* source = nullptr;
  std::vector<std::pair<std::string, float>> heard;

 private:
  engine::SubscriptionId m_Subscription;
};

TEST_F(AudioSourceTest, EverySoundReachesTheHookWithTheVolumeHeard) {
  struct Case {
    float volume;
    bool mute;
    float heard;
  };
  const Case cases[] = {
      {1.f, false, 1.f},  {0.25f, false, 0.25f}, {1.5f, false, 1.f},
      {-1.f, false, 0.f}, {0.8f, true, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << ", mute " << c.mute);
    heard.clear();
    source->volume = c.volume;
    source->mute = c.mute;
    source->Play("siren");
    source->PlayOneShot("click");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_pair(std::string("siren"), c.heard));
    EXPECT_EQ(heard[1], std::make_pair(std::string("click"), c.heard));
    // Muted or not, it plays: the game sees the same source either way.
    EXPECT_TRUE(source->IsPlaying());
  }
}

TEST_F(AudioSourceTest, PlaysForItsLengthInUnscaledTime) {
  engine::SoundTable::Register("heartbeat", 1.f);
  Host().Time().SetTimeScale(0.f);  // a paused game: sounds still end

  source->Play("heartbeat");
  StepFrames(9);
  EXPECT_TRUE(source->IsPlaying());
  StepFrames(1);
  EXPECT_FALSE(source->IsPlaying());

  // A sound not in the table lasts half a second. Play replaces Play's sound, not a one-shot.
  source->PlayOneShot("heartbeat");
  source->Play("beep");
  StepFrames(3);
  source->Play("beep");
  EXPECT_EQ(source->Sound(), "beep");
  StepFrames(6);
  EXPECT_TRUE(source->IsPlaying());  // the one-shot, 0.9 s in
  StepFrames(1);
  EXPECT_FALSE(source->IsPlaying());

  source->Play("heartbeat");
  source->PlayOneShot("heartbeat");
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceStaysSilent) {
  engine::LogCapture log;
  source->Play("siren");
  source->SetEnabled(false);  // stops what plays
  EXPECT_FALSE(source->IsPlaying());
  heard.clear();
  source->Play("siren");
  source->PlayOneShot("click");
  source->SetEnabled(true);
  source->Play("");
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
