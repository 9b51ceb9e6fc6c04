// The output without a device (quick to fail, quiet, synthesising nothing), its wiring to
// AudioEvents on SDL's dummy driver, and, where the disk driver can
// start, what actually reaches the device.
#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/anim/AudioEvents.h"
#include "engine/anim/SoundTable.h"
#include "engine/audio/AudioOutput.h"
#include "engine/log/Log.h"

namespace {

using engine::AudioOutput;
using engine::SoundGroup;

// A sound started by a source of `group`.
engine::SoundCall Call(std::string_view name, float volume, SoundGroup group = SoundGroup::Effects,
                       bool loop = false, const void* source = nullptr) {
  return {name, volume, group, volume <= 0.f, loop, source};
}

std::size_t LinesAt(const engine::LogCapture& log, engine::LogLevel level) {
  return static_cast<std::size_t>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                                [&](const auto& l) { return l.level == level; }));
}

// Points SDL's audio at one driver for the test and puts the environment back.
class DriverScope {
 public:
  explicit DriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DriverScope() { unsetenv("SDL_AUDIODRIVER"); }
};

class AudioOutputTest : public testing::Test {
 protected:
  ~AudioOutputTest() override { engine::SoundTable::Clear(); }
};

TEST_F(AudioOutputTest, WithoutADeviceItWarnsOfUnknownNamesOnceAndSynthesisesNothing) {
  engine::LogCapture log;
  auto& onPlay = engine::AudioEvents::OnPlay();
  {
    AudioOutput output;  // never opened
    EXPECT_FLOAT_EQ(engine::SoundTable::Seconds("music"), output.Bank().Seconds("music"));
    output.Connect();
    output.Connect();  // twice is still one subscription
    onPlay.Notify(Call("star", 1.f));
    onPlay.Notify(Call("music", 1.f, SoundGroup::Music, true));
    onPlay.Notify(Call("siren", 1.f));
    onPlay.Notify(Call("siren", 1.f));
    onPlay.Notify(Call("horn", 1.f));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "audio: no sound named \"siren\"; nothing plays"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "audio: no sound named \"horn\"; nothing plays"),
              1u);
    // Nobody hears it, so nothing is made and no voice moves.
    EXPECT_EQ(output.Mixer().ActiveVoices(), 0);
    EXPECT_EQ(output.Bank().SynthesisedCount(), 0);
    output.Pump();  // not open: does nothing, says nothing
  }
  // Destroyed while connected: it must have unsubscribed (ASan catches a dangling handler).
  EXPECT_FALSE(onPlay.HasSubscribers());
  EXPECT_FALSE(engine::AudioEvents::OnStop().HasSubscribers());
  onPlay.Notify(Call("star", 1.f));
  EXPECT_EQ(LinesAt(log, engine::LogLevel::Error), 0u);
}

TEST_F(AudioOutputTest, AFailedOpenSaysWhyInOneLine) {
  engine::LogCapture log;
  const DriverScope driver("no-such-driver");
  AudioOutput output;
  EXPECT_FALSE(output.Open());
  EXPECT_FALSE(output.IsOpen());
  EXPECT_FALSE(output.Error().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "no sound: " + output.Error()), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(output.Play("tap", 1.f));  // still silent, still tells names apart
  EXPECT_FALSE(output.Play("siren", 1.f));
}

TEST_F(AudioOutputTest, OpenItMixesWhatSourcesStartAndStopsTheirLoops) {
  const DriverScope driver("dummy");
  AudioOutput output;
  if (!output.Open())
    GTEST_SKIP() << "SDL's dummy audio driver could not start: " << output.Error();
  output.Connect();
  const int music = 0;
  const int heart = 0;
  auto& onPlay = engine::AudioEvents::OnPlay();
  onPlay.Notify(Call("music", 1.f, SoundGroup::Music, true, &music));
  onPlay.Notify(Call("heartbeat", 1.f, SoundGroup::Effects, false, &heart));
  onPlay.Notify(Call("tap", 0.f));  // a muted source: nothing to hear
  // A muted group still takes a voice: unmuted, the music must be there.
  engine::SoundCall mutedGroup = Call("miss", 1.f);
  mutedGroup.muted = true;
  onPlay.Notify(mutedGroup);
  EXPECT_EQ(output.Mixer().ActiveVoices(), 3);
  EXPECT_EQ(output.Bank().SynthesisedCount(), 3);

  engine::AudioEvents::OnStop().Notify(&music);
  output.Pump();  // a lead's worth: the music has faded out and let go of its voice
  EXPECT_EQ(output.Mixer().ActiveVoices(), 2);
  EXPECT_EQ(output.Mixer().ActiveOneShots(), 2);
  output.Close();
  EXPECT_EQ(output.Mixer().ActiveVoices(), 0);
}

// In the background the mixer stands still: what was playing goes on from where it was.
TEST_F(AudioOutputTest, PausedItMixesNothingUntilUnpaused) {
  const DriverScope driver("dummy");
  AudioOutput output;
  if (!output.Open())
    GTEST_SKIP() << "SDL's dummy audio driver could not start: " << output.Error();
  output.Connect();
  const int music = 0;
  engine::AudioEvents::OnPlay().Notify(Call("music", 1.f, SoundGroup::Music, true, &music));
  output.SetPaused(true);
  // A stop fades out as it is mixed: while paused the voice is still there.
  engine::AudioEvents::OnStop().Notify(&music);
  output.Pump();
  EXPECT_EQ(output.Mixer().ActiveVoices(), 1);
  output.SetPaused(false);
  output.Pump();
  EXPECT_EQ(output.Mixer().ActiveVoices(), 0);
}

// Restores the environment SDL reads when its audio starts.
class DiskAudioTest : public AudioOutputTest {
 protected:
  DiskAudioTest()
      : m_File(std::filesystem::temp_directory_path() /
               ("firstaid-audio-" + std::to_string(::getpid()) + ".raw")) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", m_File.c_str(), 1);
  }
  ~DiskAudioTest() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    std::filesystem::remove(m_File, ignored);
  }

  std::filesystem::path m_File;
};

TEST_F(DiskAudioTest, TheDeviceReceivesTheMixedSoundFromItsFirstSample) {
  AudioOutput output;
  if (!output.Open()) GTEST_SKIP() << "SDL's disk audio driver could not start here";
  ASSERT_TRUE(output.Play("tap", 0.5f));
  output.Pump();
  output.Pump();  // already a full lead ahead: queues nothing more

  // What the queue must hold: the lead's worth of the same mix.
  constexpr int kLead =
      static_cast<int>(AudioOutput::kLeadSeconds * engine::SoundBank::kSampleRate);
  engine::AudioMixer reference;
  reference.Play(output.Bank().Find("tap")->Samples(), 0.5f);
  std::vector<float> expected(kLead);
  reference.Mix(expected.data(), kLead);

  // The disk driver writes in real time, in its own thread: on a busy machine it may write a
  // buffer of silence before it takes our first samples. So wait for a whole second of file and
  // find our sound in it by its first audible sample, then compare the lead sample for sample.
  const std::uintmax_t want =
      static_cast<std::uintmax_t>(engine::SoundBank::kSampleRate) * sizeof(float);
  const auto bytes = [&] {
    std::error_code ignored;
    return std::filesystem::file_size(m_File, ignored);
  };
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (bytes() < want && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  output.Close();

  const std::uintmax_t size = bytes();
  ASSERT_GE(size, want);
  std::vector<float> written(size / sizeof(float));
  std::ifstream in(m_File, std::ios::binary);
  in.read(reinterpret_cast<char*>(written.data()),
          static_cast<std::streamsize>(written.size() * sizeof(float)));
  ASSERT_TRUE(in);
  const auto audible = [](const std::vector<float>& v) {
    return static_cast<std::size_t>(
        std::find_if(v.begin(), v.end(), [](float x) { return x != 0.f; }) - v.begin());
  };
  const std::size_t e = audible(expected);
  const std::size_t w = audible(written);
  ASSERT_LT(e, expected.size());
  ASSERT_GE(w, e);
  ASSERT_LE(w - e + expected.size(), written.size());
  const std::vector<float> ours(
      written.begin() + static_cast<std::ptrdiff_t>(w - e),
      written.begin() + static_cast<std::ptrdiff_t>(w - e + expected.size()));
  EXPECT_EQ(ours, expected);
}

}  // namespace
