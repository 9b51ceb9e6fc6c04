// The synthesised sounds: every name the game plays, short, within headroom, silent at the edges,
// the music a seamless loop, the same on every run, made only when asked for, and their lengths
// known to the SoundTable without synthesis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SoundTable.h"
#include "engine/audio/SoundBank.h"

namespace {

using engine::SoundBank;

float Peak(const std::vector<float>& s) {
  float peak = 0.f;
  for (float v : s)
    peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(SoundBankTest, EveryEffectIsShortAudibleUnclippedAndQuietAtItsEdges) {
  SoundBank bank;
  constexpr std::size_t kEdge = SoundBank::kSampleRate / 4000;  // 0.25 ms
  for (const std::string_view name : SoundBank::kNames) {
    if (name == "music") continue;
    SCOPED_TRACE(name);
    const engine::Sound* sound = bank.Find(name);
    ASSERT_NE(sound, nullptr);
    const auto& s = sound->samples;
    ASSERT_GT(s.size(), 2 * kEdge);
    EXPECT_LT(sound->Seconds(), 2.f);
    for (float v : s)
      ASSERT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(Peak(s), SoundBank::kPeak);

    // No click: the first and last samples are silent and the first and last quarter millisecond
    // stay quiet, so the sound neither starts nor stops mid-wave.
    EXPECT_NEAR(s.front(), 0.f, 1e-3f);
    EXPECT_NEAR(s.back(), 0.f, 1e-3f);
    float head = 0.f;
    float tail = 0.f;
    for (std::size_t i = 0; i < kEdge; ++i) {
      head = std::max(head, std::abs(s[i]));
      tail = std::max(tail, std::abs(s[s.size() - 1 - i]));
    }
    EXPECT_LT(head, 0.2f);
    EXPECT_LT(tail, 0.2f);
  }
  EXPECT_EQ(bank.Find("siren"), nullptr);
  EXPECT_FALSE(bank.Holds("siren"));
}

TEST(SoundBankTest, TheMusicIsASoftLoopWithNoSeam) {
  SoundBank bank;
  const engine::Sound* music = bank.Find("music");
  ASSERT_NE(music, nullptr);
  const auto& s = music->samples;
  EXPECT_GE(music->Seconds(), 8.f);
  EXPECT_LE(music->Seconds(), 20.f);
  EXPECT_FLOAT_EQ(Peak(s), SoundBank::kMusicPeak);
  EXPECT_LT(SoundBank::kMusicPeak, SoundBank::kPeak);
  // Going round from the last sample to the first is no bigger a step than the music takes
  // anywhere inside: nothing to click. A piece that stopped and restarted would jump, or dip to
  // silence.
  float steepest = 0.f;
  for (std::size_t i = 1; i < s.size(); ++i)
    steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), steepest);
  float roundTheSeam = 0.f;  // the 10 ms either side of it
  for (std::size_t i = 0; i < SoundBank::kSampleRate / 100; ++i)
    roundTheSeam = std::max({roundTheSeam, std::abs(s[i]), std::abs(s[s.size() - 1 - i])});
  EXPECT_GT(roundTheSeam, 0.1f * SoundBank::kMusicPeak);
}

TEST(SoundBankTest, SoundsAreMadeOnlyWhenAskedForAndTheSameEveryTime) {
  SoundBank first;
  first.RegisterLengths();
  EXPECT_GT(first.Seconds("music"), 0.f);
  EXPECT_EQ(first.SynthesisedCount(), 0);
  ASSERT_NE(first.Find("star"), nullptr);
  EXPECT_EQ(first.SynthesisedCount(), 1);
  EXPECT_EQ(first.Find("star"), first.Find("star"));  // made once
  EXPECT_EQ(first.SynthesisedCount(), 1);

  SoundBank second;
  for (const std::string_view name : SoundBank::kNames) {
    SCOPED_TRACE(name);
    const engine::Sound* a = first.Find(name);
    const engine::Sound* b = second.Find(name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, name);
    EXPECT_EQ(a->samples, b->samples);
    // Known up front, registered without synthesis, and true to the samples.
    EXPECT_FLOAT_EQ(engine::SoundTable::Seconds(name), a->Seconds());
    EXPECT_FLOAT_EQ(SoundBank().Seconds(name), a->Seconds());
  }
  engine::SoundTable::Clear();
}

}  // namespace
