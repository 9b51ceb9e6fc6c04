// The mixer without a device: what voices write, how each group's settings reach the voices
// already playing, loops and their stop, the limiter, and which voice gives way when the pool is
// full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSettings.h"

namespace {

using engine::AudioMixer;
using engine::SoundGroup;
using engine::SoundSettings;

constexpr int kGlideFrames =
    static_cast<int>(AudioMixer::kGlideSeconds * engine::SoundBank::kSampleRate);

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames), 123.f);  // Mix must overwrite this
  mixer.Mix(out.data(), frames);
  return out;
}

const std::vector<float> kRamp = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f, 0.7f};

class AudioMixerTest : public testing::Test {
 protected:
  AudioMixerTest() { SoundSettings::Reset(); }
  ~AudioMixerTest() override { SoundSettings::Reset(); }
};

TEST_F(AudioMixerTest, AVoiceAloneIsItsSamplesTimesVolumeAcrossMixCallsThenEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float volume;
    float gain;
  };
  for (const Case& c :
       {Case{0.5f, 0.5f}, Case{1.f, 1.f}, Case{2.f, 1.f}, Case{-1.f, 0.f}, Case{nan, 0.f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume);
    AudioMixer mixer;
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

// One constant-level voice per group: the mix's level says what each is heard at.
TEST_F(AudioMixerTest, EachGroupsSettingsReachItsPlayingVoicesAtOnceWithoutAStep) {
  const std::vector<float> effect(48000, 0.2f);
  const std::vector<float> music(4800, 0.1f);
  struct Case {
    const char* change;
    void (*apply)();
    float heard;  // the mix once the change has glided in
  };
  const Case cases[] = {
      {"music muted", [] { SoundSettings::SetMuted(SoundGroup::Music, true); }, 0.2f},
      {"effects muted", [] { SoundSettings::SetMuted(SoundGroup::Effects, true); }, 0.1f},
      {"effects at half", [] { SoundSettings::SetVolume(SoundGroup::Effects, 0.5f); }, 0.2f},
      {"music ducked", [] { SoundSettings::SetMusicDucked(true); },
       0.2f + 0.1f * SoundSettings::kDuckedMusic},
      {"nothing", [] {}, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SoundSettings::Reset();
    AudioMixer mixer;
    mixer.Play(effect, 1.f, SoundGroup::Effects);
    mixer.Play(music, 1.f, SoundGroup::Music, true, &music);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 10).back(), 0.3f);
    c.apply();
    const std::vector<float> gliding = MixFrames(mixer, kGlideFrames + 10);
    // No sample jumps by more than the glide allows: a mute fades over a few milliseconds.
    float previous = 0.3f;
    for (const float v : gliding) {
      EXPECT_LE(std::abs(v - previous), 0.2f / static_cast<float>(kGlideFrames) + 1e-5f);
      previous = v;
    }
    EXPECT_NEAR(gliding.back(), c.heard, 1e-5f);
    SoundSettings::Reset();  // and back, for the same voices
    EXPECT_NEAR(MixFrames(mixer, kGlideFrames + 1).back(), 0.3f, 1e-5f);
  }
}

TEST_F(AudioMixerTest, ALoopGoesRoundAcrossMixCallsUntilItsSourceStopsIt) {
  const int music = 0;
  const int door = 0;
  AudioMixer mixer;
  mixer.Play(kRamp, 1.f, SoundGroup::Music, true, &music);
  mixer.Play({kRamp.data(), 2}, 1.f, SoundGroup::Effects, false, &door);
  std::vector<float> heard;
  for (const int frames : {3, 5, 9}) {  // 17 frames: twice round and 3 more
    const std::vector<float> part = MixFrames(mixer, frames);
    heard.insert(heard.end(), part.begin(), part.end());
  }
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const float knock = i < 2 ? kRamp[i] : 0.f;
    EXPECT_FLOAT_EQ(heard[i], kRamp[i % kRamp.size()] + knock) << "frame " << i;
  }
  mixer.Stop(nullptr);  // stops nothing: voices without a source end by themselves only
  mixer.Stop(&door);    // ended already
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  // Stopped, it fades out over the glide instead of stopping mid-wave, then frees its voice.
  mixer.Stop(&music);
  const std::vector<float> fading = MixFrames(mixer, kGlideFrames + 2);
  for (std::size_t i = 0; i < fading.size(); ++i) {
    const float gain = std::max(0.f, 1.f - static_cast<float>(i + 1) / (kGlideFrames + 1.f));
    EXPECT_NEAR(fading[i], kRamp[(heard.size() + i) % kRamp.size()] * gain, 0.01f) << i;
  }
  EXPECT_EQ(fading.back(), 0.f);
  MixFrames(mixer, 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioMixerTest, MutedVoicesMoveOnSoUnmutedTheyAreWhereTheyWouldBe) {
  AudioMixer mixer;
  SoundSettings::SetMuted(SoundGroup::Effects, true);
  mixer.Play(kRamp, 1.f);  // started muted: heard at 0 from its first sample
  EXPECT_EQ(MixFrames(mixer, 4), std::vector<float>(4, 0.f));
  MixFrames(mixer, 3);
  EXPECT_EQ(mixer.ActiveVoices(), 0);  // and it ended on time
}

TEST_F(AudioMixerTest, TheLimiterLeavesQuietMixesAloneAndKeepsLoudOnesUnderOneSmoothly) {
  constexpr int kRate = engine::SoundBank::kSampleRate;
  // A second of 440 Hz at 0.7, the loudest a sound of the bank gets.
  std::vector<float> tone(kRate);
  for (int i = 0; i < kRate; ++i)
    tone[static_cast<std::size_t>(i)] =
        0.7f * std::sin(2.f * std::numbers::pi_v<float> * 440.f * static_cast<float>(i) / kRate);

  AudioMixer quiet;
  quiet.Play(tone, 1.f);
  const std::vector<float> alone = MixFrames(quiet, 1000);
  EXPECT_EQ(alone, std::vector<float>(tone.begin(), tone.begin() + 1000));

  // Every voice of the pool on the same tone: ten times over what a speaker takes.
  AudioMixer loud;
  for (int i = 0; i < AudioMixer::kVoiceCount; ++i)
    loud.Play(tone, 1.f);
  const std::vector<float> out = MixFrames(loud, kRate / 2);
  float peak = 0.f;
  int flat = 0;  // neighbouring samples at the same extreme: the flat tops a hard clamp makes
  for (std::size_t i = 0; i < out.size(); ++i) {
    ASSERT_LT(std::abs(out[i]), 1.f) << "sample " << i;
    peak = std::max(peak, std::abs(out[i]));
    // Past the first rise (no look-ahead: the very first peak is bent as it comes).
    if (i > kRate / 100 && std::abs(out[i]) > 0.95f && out[i] == out[i - 1]) ++flat;
  }
  EXPECT_GT(peak, AudioMixer::kKnee);  // loud stays loud
  EXPECT_LE(peak, AudioMixer::kCeiling + 1e-6f);
  EXPECT_EQ(flat, 0);
  // Past the first peak the gain holds steady, so the tone stays a sine: its samples keep the
  // shape of the tone's, scaled by one factor.
  const float scale = out[kRate / 4] / tone[kRate / 4];
  for (int i = kRate / 4; i < kRate / 4 + 200; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    EXPECT_NEAR(out[k], tone[k] * scale, 1e-4f) << "sample " << i;
  }

  // The burst ends: a second later the limiter has let go and a quiet sound is itself again.
  loud.StopAll();
  MixFrames(loud, kRate);
  loud.Play(tone, 1.f);
  const std::vector<float> after = MixFrames(loud, 1000);
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_NEAR(after[i], tone[i], 1e-4f) << "sample " << i;
}

TEST_F(AudioMixerTest, AFullPoolGivesUpTheOldestOneShotAndKeepsTheLoop) {
  // Each sound is a constant level, so the mix says which voices are still playing.
  std::vector<std::vector<float>> sounds;
  for (int i = 0; i < AudioMixer::kVoiceCount + 2; ++i)
    sounds.emplace_back(100, 0.001f * static_cast<float>(i + 1));
  const std::vector<float> blip = {0.f};

  AudioMixer mixer;
  mixer.Play(sounds[1], 1.f, SoundGroup::Music, true, &sounds);  // the oldest voice, but a loop
  mixer.Play(blip, 1.f);                                         // slot 1, ends after one frame
  for (int i = 2; i < AudioMixer::kVoiceCount; ++i)
    mixer.Play(sounds[static_cast<std::size_t>(i)], 1.f);
  MixFrames(mixer, 1);
  ASSERT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount - 1);

  mixer.Play(sounds[0], 1.f);  // takes the free slot 1: now the newest voice
  ASSERT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount);
  mixer.Play(sounds[AudioMixer::kVoiceCount], 1.f);  // full: cuts off sounds[2], oldest one-shot
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoiceCount);
  EXPECT_EQ(mixer.ActiveOneShots(), AudioMixer::kVoiceCount - 1);

  float expected = 0.f;
  for (int i = 0; i <= AudioMixer::kVoiceCount; ++i) {
    if (i != 2) expected += sounds[static_cast<std::size_t>(i)][0];
  }
  EXPECT_NEAR(MixFrames(mixer, 1)[0], expected, 1e-6f);
}

TEST_F(AudioMixerTest, StopAllFadesClearCutsAndEmptySoundsTakeNoVoice) {
  AudioMixer mixer;
  mixer.Play({}, 1.f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  const std::vector<float> level(1000, 0.5f);
  mixer.Play(level, 1.f, SoundGroup::Music, true);
  mixer.Play(level, 1.f);
  mixer.StopAll();  // both fade out
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  EXPECT_LT(MixFrames(mixer, kGlideFrames + 2).back(), 1e-6f);
  MixFrames(mixer, 1);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  mixer.Play(level, 1.f);
  mixer.Clear();  // at once
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(MixFrames(mixer, 2), (std::vector<float>{0.f, 0.f}));
}

}  // namespace
