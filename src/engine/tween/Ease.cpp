// The easing formulas. Each is written for t in the open interval (0, 1); the ends are handled
// once in Evaluate so that they come out exact whatever rounding the formula does.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// InOutBack scales the overshoot so the two halves together overshoot as much as one side does.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 2.f * kPi / 3.f;
constexpr float kElasticPeriodInOut = 2.f * kPi / 4.5f;

// Multiplies n - 1 times, so n must be at least 1; an n of 0 would return t, not 1.
float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i)
    r *= t;
  return r;
}

float InPower(float t, int n) {
  return Power(t, n);
}
float OutPower(float t, int n) {
  return 1.f - Power(1.f - t, n);
}
// With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875. Both
// halves meet at 0.5.
float InOutPower(float t, int n) {
  // 2^(n-1) t^n on the way up, mirrored on the way down.
  return t < 0.5f ? Power(2.f, n - 1) * Power(t, n) : 1.f - Power(-2.f * t + 2.f, n) / 2.f;
}

// Four parabolas with the same steepness, each shifted to its own low point. Since n equals d * d,
// the arcs meet at exactly 1: at t = 1/d the first gives 1, and the second gives 0.25 + 0.75.
// Changing n, d or an offset alone opens a jump between arcs.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The switch has no default, so compilers that check enum switches can report an ease added
// without a case.
float Formula(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InSine:
      return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InExpo:
      return std::exp2(10.f * t - 10.f);
    case Ease::OutExpo:
      return 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f
                      : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
    case Ease::InCirc:
      // The root needs t * t to be at most 1; a larger t would give NaN.
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                      : (std::sqrt(1.f - Power(-2.f * t + 2.f, 2)) + 1.f) / 2.f;
    case Ease::InBack:
      // The cubic term loses to the square at first, which pulls the result below 0: t = 0.5 gives
      // about 0.338 - 0.425 = -0.088. OutBack mirrors this, giving about 1.088.
      return (kBackOvershoot + 1.f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBackOvershoot + 1.f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      const float u = 2.f * t;
      return t < 0.5f ? (u * u * ((c + 1.f) * u - c)) / 2.f
                      : ((u - 2.f) * (u - 2.f) * ((c + 1.f) * (u - 2.f) + c) + 2.f) / 2.f;
    }
    case Ease::InElastic:
      // The sine's phase is -pi/2 at t = 1, so the product reaches 1 there while the exponential
      // makes the swings grow towards it.
      return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElasticPeriod) + 1.f;
    case Ease::InOutElastic: {
      // At t = 0.5 the phase is -pi/2 and s is -1, so both branches give 0.5 and join without a
      // jump.
      const float s = std::sin((20.f * t - 11.125f) * kElasticPeriodInOut);
      return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * s) / 2.f
                      : (std::exp2(-20.f * t + 10.f) * s) / 2.f + 1.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed: t = 0.25 uses OutBounce(0.5) = 0.765625,
      // giving about 0.117.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
  }
  return t;  // an out-of-range value cast to Ease: plain linear
}

}  // namespace

// Handles the ends first because some formulas miss them: InExpo at 0 would give 2^-10, about
// 0.001.
float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // NaN lands here too
  if (t >= 1.f) return 1.f;
  return Formula(ease, t);
}

}  // namespace engine
