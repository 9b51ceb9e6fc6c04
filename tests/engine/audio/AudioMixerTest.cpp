// The mixer without a device: what one voice and several voices write, mute, the end of a sound
// and which voice gives way when the pool is full.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames), 123.f);  // Mix must overwrite this
  mixer.Mix(out.data(), frames);
  return out;
}

const std::vector<float> kRamp = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f, 0.7f};

struct GainCase {
  float volume;
  float master;
  float gain;
};

TEST(AudioMixerTest, AVoiceAloneIsItsSamplesTimesVolumeAcrossMixCallsThenEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const GainCase& c :
       {GainCase{0.5f, 1.f, 0.5f}, GainCase{1.f, 0.25f, 0.25f}, GainCase{2.f, 1.f, 1.f},
        GainCase{-1.f, 1.f, 0.f}, GainCase{1.f, 3.f, 1.f}, GainCase{nan, 1.f, 0.f},
        GainCase{1.f, nan, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master);
    AudioMixer mixer;
    mixer.masterVolume = c.master;
    mixer.Play(kRamp, c.volume);
    // 3 then 6 frames: the second call must carry on from sample 3 and pad with silence.
    std::vector<float> heard = MixFrames(mixer, 3);
    const std::vector<float> rest = MixFrames(mixer, 6);
    heard.insert(heard.end(), rest.begin(), rest.end());
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const float expected = i < kRamp.size() ? kRamp[i] * c.gain : 0.f;
      EXPECT_FLOAT_EQ(heard[i], expected) << "frame " << i;
    }
    EXPECT_EQ(mixer.ActiveVoices(), 0);
  }
}

TEST(AudioMixerTest, AVoiceEndsExactlyAfterItsLastSample) {
  AudioMixer mixer;
  mixer.Play(kRamp, 1.f);
  MixFrames(mixer, static_cast<int>(kRamp.size()) - 1);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  MixFrames(mixer, 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0.f, 0.f}));
}

TEST(AudioMixerTest, VoicesAddAndTheSumIsClampedToUnit) {
  const std::vector<float> a = {0.3f, 0.8f, -0.8f, 0.9f};
  const std::vector<float> b = {0.2f, 0.6f, -0.6f, -0.9f};
  AudioMixer mixer;
  mixer.Play(a, 1.f);
  mixer.Play(b, 1.f);
  const std::vector<float> out = MixFrames(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 1.f);
  EXPECT_FLOAT_EQ(out[2], -1.f);
  EXPECT_FLOAT_EQ(out[3], 0.f);
}

TEST(AudioMixerTest, MuteIsSilentButTimeGoesOn) {
  AudioMixer mixer;
  mixer.Play(kRamp, 1.f);
  mixer.mute = true;
  EXPECT_EQ(MixFrames(mixer, 4), std::vector<float>(4, 0.f));
  mixer.mute = false;
  // Unmuted, the sound picks up where it would be, not where it was muted.
  EXPECT_EQ(MixFrames(mixer, 3), (std::vector<float>{kRamp[4], kRamp[5], kRamp[6]}));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, AFullPoolGivesUpTheVoiceStartedLongestAgoNotTheFirstSlot) {
  // Each sound is a constant level, so the mix says which voices are still playing.
  std::vector<std::vector<float>> sounds;
  for (int i = 0; i < AudioMixer::kVoiceCount + 2; ++i)
    sounds.emplace_back(100, 0.001f * static_cast<float>(i + 1));
  const std::vector<float> blip = {0.f};

  AudioMixer mixer;
  mixer.Play(blip, 1.f);  // slot 0, ends after one frame
  for (int i = 1; i < AudioMixer::kVoiceCount; ++i)
    mixer.Play(sounds[static_cast<std::size_t>(i)], 1.f);
  MixFrames(mixer, 1);
  ASSERT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount - 1);

  mixer.Play(sounds[0], 1.f);  // takes the free slot 0: now the newest voice
  ASSERT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount);
  mixer.Play(sounds[AudioMixer::kVoiceCount], 1.f);  // full: cuts off sounds[1], the oldest
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount);

  float expected = 0.f;
  for (int i = 0; i <= AudioMixer::kVoiceCount; ++i) {
    if (i != 1) expected += sounds[static_cast<std::size_t>(i)][0];
  }
  EXPECT_NEAR(MixFrames(mixer, 1)[0], expected, 1e-6f);
}

TEST(AudioMixerTest, StopAllAndEmptySoundsLeaveNoVoice) {
  AudioMixer mixer;
  mixer.Play({}, 1.f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  mixer.Play(kRamp, 1.f);
  mixer.StopAll();
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0.f, 0.f}));
}

}  // namespace
