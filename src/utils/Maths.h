// Small maths of the template.
#pragma once

class Maths {
 public:
  // _Value's place between _In1 and _In2, clamped to 0..1, carried onto _Out1.._Out2: the result
  // never leaves the output range. An empty input range (_In1 == _In2) gives _Out1 below it and
  // _Out2 from it on.
  static float Remap(float _Value, float _In1, float _In2, float _Out1, float _Out2);
  // False when exactly one of them is negative (zero counts as positive).
  static bool IsSameSign(float _Value1, float _Value2) {
    return (_Value1 < 0.f) == (_Value2 < 0.f);
  }
};
