// The synthesised sounds: all there, short, within headroom, silent at the edges, the same on
// every run, and their lengths known to the SoundTable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SoundTable.h"
#include "engine/audio/SoundBank.h"

namespace {

using engine::SoundBank;

TEST(SoundBankTest, EverySoundIsShortAudibleUnclippedAndQuietAtItsEdges) {
  const SoundBank bank;
  constexpr std::size_t kEdge = SoundBank::kSampleRate / 4000;  // 0.25 ms
  for (const char* name : {"tap", "pulse", "success", "star", "coins"}) {
    SCOPED_TRACE(name);
    const engine::Sound* sound = bank.Find(name);
    ASSERT_NE(sound, nullptr);
    const auto& s = sound->samples;
    ASSERT_GT(s.size(), 2 * kEdge);
    EXPECT_LT(sound->Seconds(), 1.f);

    float peak = 0.f;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, SoundBank::kPeak + 1e-6f);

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
}

TEST(SoundBankTest, SynthesisIsDeterministic) {
  const SoundBank first;
  const SoundBank second;
  ASSERT_EQ(first.Sounds().size(), second.Sounds().size());
  for (std::size_t i = 0; i < first.Sounds().size(); ++i) {
    EXPECT_EQ(first.Sounds()[i].name, second.Sounds()[i].name);
    EXPECT_EQ(first.Sounds()[i].samples, second.Sounds()[i].samples) << first.Sounds()[i].name;
  }
}

TEST(SoundBankTest, RegisteredLengthsMatchTheSamples) {
  const SoundBank bank;
  bank.RegisterLengths();
  for (const engine::Sound& sound : bank.Sounds()) {
    EXPECT_FLOAT_EQ(engine::SoundTable::Seconds(sound.name),
                    static_cast<float>(sound.samples.size()) / SoundBank::kSampleRate)
        << sound.name;
  }
  engine::SoundTable::Clear();
}

}  // namespace
