// How one tween eases: a named Ease, or an authored Curve. Every tween kind takes either.
#pragma once

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {

// A small value: the ease, or a pointer to the curve. Hazard: the curve is not copied, so it must
// outlive every tween eased with it: a constant (UpAndBackCurve()), a static, or a field of a
// component that lives at least as long as the tween. A temporary curve is refused at compile
// time for that reason.
class Easing {
 public:
  constexpr Easing(Ease ease = kDefaultEase) : m_Ease(ease) {}
  constexpr Easing(const Curve& curve) : m_Curve(&curve) {}
  Easing(const Curve&&) = delete;

  // The eased share at progress t (0..1 of the tween's time). Eases give exactly 0 and 1 at the
  // ends; a curve gives whatever it was drawn to give (the up-and-back curve ends at 0).
  float Evaluate(float t) const {
    return m_Curve ? m_Curve->Evaluate(t) : engine::Evaluate(m_Ease, t);
  }

  bool IsCurve() const { return m_Curve != nullptr; }
  Ease GetEase() const { return m_Ease; }
  const Curve* GetCurve() const { return m_Curve; }

 private:
  Ease m_Ease = kDefaultEase;
  const Curve* m_Curve = nullptr;
};

}  // namespace engine
