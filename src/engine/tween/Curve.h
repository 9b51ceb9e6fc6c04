// Authored easing curves: keys of (time, value, tangents) joined by cubic Hermite segments, for
// the motions a named ease cannot make (up and back, a double pulse, a designer's hand-drawn
// landing).
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes in value per unit of time, as the curve editor shows them: 0 is flat.
struct CurveKey {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;   // slope arriving at the key
  float outTangent = 0.f;  // slope leaving it
};

class Curve {
 public:
  Curve() = default;
  // Keys are sorted by time (keys with equal times keep their order, which makes a jump).
  // Keys with a non-finite time or value are dropped with a warning.
  explicit Curve(std::vector<CurveKey> keys);
  Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector<CurveKey>(keys)) {}

  // The value at `time`. Between two keys a segment of width dt is the Hermite cubic through
  // both values with slopes outTangent (left key) and inTangent (right key), each scaled by dt.
  // Before the first key and after the last the end key's value holds; an empty curve reads 0
  // everywhere and a single key its own value.
  float Evaluate(float time) const;

  const std::vector<CurveKey>& Keys() const { return m_Keys; }

 private:
  std::vector<CurveKey> m_Keys;
};

// Up and back: 0 at 0, 1 at half time, 0 again at the end, flat at all three keys. A tween eased
// with it reaches its target halfway through and is back where it started when it ends: pops,
// nudges, a coin that hops.
const Curve& UpAndBackCurve();

}  // namespace engine
