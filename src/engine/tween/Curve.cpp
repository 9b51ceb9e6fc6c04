// Hermite evaluation of authored curves, and the shared up-and-back curve.
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : m_Keys(std::move(keys)) {
  const auto bad = [](const CurveKey& k) {
    return !std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
           !std::isfinite(k.outTangent);
  };
  if (std::erase_if(m_Keys, bad) > 0) Log::Warning("Curve: keys with non-finite numbers dropped");
  std::stable_sort(m_Keys.begin(), m_Keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.f;
  // Written so that NaN falls on the first key rather than past either end of the search.
  if (!(time > m_Keys.front().time)) return m_Keys.front().value;
  if (time >= m_Keys.back().time) return m_Keys.back().value;

  // The first key after `time`; it has a key before it, with a strictly smaller time.
  const auto right = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                      [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& k1 = *right;
  const CurveKey& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

const Curve& UpAndBackCurve() {
  static const Curve curve{{0.f, 0.f, 0.f, 0.f}, {0.5f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}};
  return curve;
}

}  // namespace engine
