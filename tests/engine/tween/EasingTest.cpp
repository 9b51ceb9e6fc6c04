// Named eases and authored curves: exact ends, the shape of each family, overshoot, Hermite
// segments and clamping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Easing.h"

namespace {

using engine::Ease;

constexpr Ease kLastEase = Ease::InOutBounce;

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i <= static_cast<int>(kLastEase); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(testing::Message() << "ease " << i);
    EXPECT_EQ(engine::Evaluate(ease, 0.f), 0.f);
    EXPECT_EQ(engine::Evaluate(ease, 1.f), 1.f);
    // Outside 0..1 the ends hold; NaN reads as the start.
    EXPECT_EQ(engine::Evaluate(ease, -0.5f), 0.f);
    EXPECT_EQ(engine::Evaluate(ease, 3.f), 1.f);
    EXPECT_EQ(engine::Evaluate(ease, nan), 0.f);
  }
}

TEST(Ease, FamiliesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 1.f / 2.75f, 1.f},  // first landing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Every InOut ease is symmetric about half time.
  for (int i = static_cast<int>(Ease::InOutQuad); i <= static_cast<int>(kLastEase); i += 3) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(testing::Message() << "ease " << i);
    EXPECT_NEAR(engine::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(ease, 0.2f) + engine::Evaluate(ease, 0.8f), 1.f, 1e-5f);
  }
}

TEST(Ease, BackAndElasticLeaveTheRangeAndBounceDoesNot) {
  float outBackPeak = 0.f, inBackLow = 0.f, outElasticPeak = 0.f, inElasticLow = 0.f;
  float bounceLow = 1.f, bounceHigh = 0.f;
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.f;
    outBackPeak = std::max(outBackPeak, engine::Evaluate(Ease::OutBack, t));
    inBackLow = std::min(inBackLow, engine::Evaluate(Ease::InBack, t));
    outElasticPeak = std::max(outElasticPeak, engine::Evaluate(Ease::OutElastic, t));
    inElasticLow = std::min(inElasticLow, engine::Evaluate(Ease::InElastic, t));
    for (Ease bounce : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
      bounceLow = std::min(bounceLow, engine::Evaluate(bounce, t));
      bounceHigh = std::max(bounceHigh, engine::Evaluate(bounce, t));
    }
  }
  // An overshoot of 1.70158 goes 10% past the end: the value designers tune against.
  EXPECT_NEAR(outBackPeak, 1.1f, 1e-3f);
  EXPECT_NEAR(inBackLow, -0.1f, 1e-3f);
  EXPECT_GT(outElasticPeak, 1.3f);
  EXPECT_LT(inElasticLow, -0.3f);
  EXPECT_GE(bounceLow, 0.f);
  EXPECT_LE(bounceHigh, 1.f + 1e-6f);
}

TEST(Curve, HermiteSegmentsPassThroughTheKeysAndClampOutside) {
  // Given out of order: sorted on construction. The first segment (width 2) has slopes +1 out
  // and -1 in, which only give 0.5 in its middle when scaled by the segment's width.
  const engine::Curve curve{{2.f, 0.f, -1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}, {3.f, -4.f, 0.f, 0.f}};
  struct Case {
    float time;
    float expected;
  };
  const Case cases[] = {
      {0.f, 0.f},   {2.f, 0.f},   {3.f, -4.f},  // the keys
      {1.f, 0.5f},                              // the sloped segment's middle
      {2.5f, -2.f},                             // flat tangents: smoothstep, half way
      {-10.f, 0.f}, {10.f, -4.f},               // clamped to the end keys' values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.time);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
  }
  EXPECT_EQ(engine::Curve().Evaluate(0.5f), 0.f);
  EXPECT_EQ(engine::Curve({{0.3f, 7.f, 1.f, 1.f}}).Evaluate(-1.f), 7.f);
  EXPECT_EQ(engine::Curve({{0.3f, 7.f, 1.f, 1.f}}).Evaluate(5.f), 7.f);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST(Curve, KeysWithNonFiniteNumbersAreDroppedWithAWarning) {
  engine::LogCapture log;
  const engine::Curve curve{{0.f, 1.f, 0.f, 0.f}, {std::nanf(""), 5.f, 0.f, 0.f}};
  EXPECT_EQ(curve.Keys().size(), 1u);
  EXPECT_EQ(curve.Evaluate(0.5f), 1.f);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Curve, UpAndBackPeaksAtHalfTimeAndReturns) {
  const engine::Curve& curve = engine::UpAndBackCurve();
  EXPECT_EQ(curve.Evaluate(0.f), 0.f);
  EXPECT_EQ(curve.Evaluate(0.5f), 1.f);
  EXPECT_EQ(curve.Evaluate(1.f), 0.f);
  EXPECT_NEAR(curve.Evaluate(0.25f), curve.Evaluate(0.75f), 1e-6f);
  EXPECT_LT(curve.Evaluate(0.25f), 1.f);
  // Through an Easing, as tweens use it.
  EXPECT_EQ(engine::Easing(curve).Evaluate(0.5f), 1.f);
}

}  // namespace
