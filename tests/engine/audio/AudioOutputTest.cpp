// The output's wiring to AudioEvents without a device, and, where SDL's disk audio driver can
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

// A sound started by a plain effects source.
engine::SoundCall Call(const std::string& name, float volume) {
  return {name, volume, engine::SoundGroup::Effects, volume <= 0.f, false, nullptr};
}

using engine::AudioOutput;

class AudioOutputTest : public testing::Test {
 protected:
  ~AudioOutputTest() override { engine::SoundTable::Clear(); }
};

TEST_F(AudioOutputTest, ConnectedItHearsPlaysAndIgnoresUnknownNamesWithOneWarningEach) {
  engine::LogCapture log;
  auto& onPlay = engine::AudioEvents::OnPlay();
  {
    AudioOutput output;  // never opened: the mixer still takes the voices
    output.Connect();
    output.Connect();  // twice is still one subscription
    onPlay.Notify(Call("star", 1.f));
    EXPECT_EQ(output.Mixer().ActiveVoices(), 1);
    onPlay.Notify(Call("tap", 0.f));  // a muted source: nothing to hear
    EXPECT_EQ(output.Mixer().ActiveVoices(), 1);

    onPlay.Notify(Call("siren", 1.f));
    onPlay.Notify(Call("siren", 1.f));
    onPlay.Notify(Call("horn", 1.f));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "audio: no sound named \"siren\"; nothing plays"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "audio: no sound named \"horn\"; nothing plays"),
              1u);
    EXPECT_EQ(output.Mixer().ActiveVoices(), 1);

    output.Disconnect();
    onPlay.Notify(Call("coins", 1.f));
    EXPECT_EQ(output.Mixer().ActiveVoices(), 1);
    output.Connect();
    output.Pump();  // not open: does nothing, says nothing
  }
  // Destroyed while connected: it must have unsubscribed (ASan catches a dangling handler).
  EXPECT_FALSE(onPlay.HasSubscribers());
  onPlay.Notify(Call("star", 1.f));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0u);
}

TEST_F(AudioOutputTest, ItRegistersTheBanksLengths) {
  const AudioOutput output;
  EXPECT_FLOAT_EQ(engine::SoundTable::Seconds("pulse"), output.Bank().Find("pulse")->Seconds());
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
