// The named easing functions: how a tween's progress (0 to 1 of its time) becomes the share of
// the way from its start value to its end value. Every screen of the game eases, so there is one
// default everybody uses unless a designer asks for something else.
#pragma once

namespace engine {

// The usual in/out families. "In" starts slow, "Out" ends slow, "InOut" does both. Back overshoots
// by 1.70158 (about 10% past the end, or before the start for In), Elastic rings past the end
// and Bounce settles like a dropped ball: those leave 0..1 on the way, which is the point.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What every tween uses when nobody picked an ease: quick out of the gate, gentle landing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share for progress `t`. t is clamped to [0, 1] (NaN reads as 0), and the ends are
// exact: 0 gives 0 and 1 gives 1 for every ease, so a finished tween lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace engine
